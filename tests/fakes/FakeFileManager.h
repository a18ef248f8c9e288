#pragma once

#include "platform/FileManager.h"

#include <QStringList>

namespace moorvane::fakes {

// Opens no window: it records every path it was asked to show, in order.
class FakeFileManager final : public platform::FileManager {
public:
    void showItem(const QString &path) override { m_shown.append(path); }

    const QStringList &shown() const { return m_shown; }

private:
    QStringList m_shown;
};

} // namespace moorvane::fakes
