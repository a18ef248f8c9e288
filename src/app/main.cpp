#include "app/AppServices.h"
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Moorvane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Moorvane"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    std::unique_ptr<moorvane::AppServices> services;
    const auto provider = [&services]() -> moorvane::AppServices & {
        if (!services) {
            services = std::make_unique<moorvane::AppServices>();
        }
        return *services;
    };
    return moorvane::CommandLine().run(QCoreApplication::arguments().mid(1), provider, out, err);
}
