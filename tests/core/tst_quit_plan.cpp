/*
 * Table-driven Qt tests for two pure helpers. QuitPlan::bundleIdentifiersToQuit narrows a list of
 * running apps to the identifiers that should be asked to quit. OpenTarget's url and webAddress
 * turn stored or typed text into something to open. Each *_data slot declares columns and adds
 * named rows, and QtTest runs the matching slot once per row; that slot fetches the columns by
 * name and compares one call's result. The helpers in the anonymous namespace build RunningApp
 * values to keep rows short: regular sets the flag true, background sets it false, and anonymous
 * leaves the identifier empty.
 */
#include "core/switching/OpenTarget.h"
#include "core/switching/QuitPlan.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace moorvane;

// Registers RunningApp with Qt's meta-type system so that QList<QuitPlan::RunningApp> can be used
// as a QTest column.
Q_DECLARE_METATYPE(moorvane::QuitPlan::RunningApp)

namespace {

const QString finder = QStringLiteral("com.apple.finder");
// Passed as the program's own identifier in every call to bundleIdentifiersToQuit, which is what
// lets the "spares itself" row drop it.
const QString own = QStringLiteral("app.moorvane.Moorvane");
const QString safari = QStringLiteral("com.apple.Safari");
const QString mail = QStringLiteral("com.apple.mail");
const QString notes = QStringLiteral("com.apple.Notes");
const QString slack = QStringLiteral("com.tinyspeck.slackmacgap");

QuitPlan::RunningApp regular(const QString &identifier) {
    return {identifier, true};
}
QuitPlan::RunningApp background(const QString &identifier) {
    return {identifier, false};
}
// A running app with no identifier; the rows expect such entries to be skipped rather than turned
// into an empty string.
QuitPlan::RunningApp anonymous() {
    return {std::nullopt, true};
}

} // namespace

class TestQuitPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identifiersToQuit_data();
    void identifiersToQuit();
    void url_data();
    void url();
    void webAddress_data();
    void webAddress();
};

// expected is a QList, not a set, so each row also fixes the order of the result.
void TestQuitPlan::identifiersToQuit_data() {
    QTest::addColumn<QList<QuitPlan::RunningApp>>("running");
    QTest::addColumn<QSet<QString>>("dockApps");
    QTest::addColumn<QSet<QString>>("keepOpen");
    QTest::addColumn<QList<QString>>("expected");

    QTest::newRow("nothing protects ordinary apps")
        << QList{regular(safari), regular(mail)} << QSet<QString>{} << QSet<QString>{}
        << QList{safari, mail};
    QTest::newRow("Finder is always spared") << QList{regular(finder), regular(safari)}
                                             << QSet<QString>{} << QSet<QString>{} << QList{safari};
    QTest::newRow("Moorvane spares itself") << QList{regular(own), regular(safari)}
                                            << QSet<QString>{} << QSet<QString>{} << QList{safari};
    QTest::newRow("kept-open apps are spared")
        << QList{regular(safari), regular(slack), regular(mail)} << QSet<QString>{}
        << QSet<QString>{slack} << QList{safari, mail};
    QTest::newRow("the dock's apps are spared")
        << QList{regular(safari), regular(mail), regular(notes)} << QSet<QString>{safari, notes}
        << QSet<QString>{} << QList{mail};
    QTest::newRow("background agents are never asked")
        << QList{background(QStringLiteral("com.apple.Spotlight")), regular(mail)}
        << QSet<QString>{} << QSet<QString>{} << QList{mail};
    QTest::newRow("apps without an identifier are never asked")
        << QList{anonymous(), regular(mail), anonymous()} << QSet<QString>{} << QSet<QString>{}
        << QList{mail};
    // Only exact matches protect an app. mail in dockApps is lower-case, so "COM.APPLE.MAIL" is
    // still quit, and the re-cased spellings of finder and own are not spared either.
    QTest::newRow("identifiers compare case-sensitively")
        << QList{regular(QStringLiteral("com.apple.Finder")),
                 regular(QStringLiteral("COM.APPLE.MAIL")),
                 regular(QStringLiteral("app.moorvane.moorvane"))}
        << QSet<QString>{mail} << QSet<QString>{}
        << QList{QStringLiteral("com.apple.Finder"), QStringLiteral("COM.APPLE.MAIL"),
                 QStringLiteral("app.moorvane.moorvane")};
    QTest::newRow("the system's order is kept, not sorted")
        << QList{regular(slack), regular(mail), regular(safari)} << QSet<QString>{}
        << QSet<QString>{} << QList{slack, mail, safari};
    // One app for each protection rule (finder, own, keepOpen, dockApps, background, no
    // identifier), so the result is empty only if every rule still applies alongside the others.
    QTest::newRow("everything protected at once")
        << QList{regular(finder), regular(own),     regular(slack),
                 regular(safari), background(mail), anonymous()}
        << QSet<QString>{safari} << QSet<QString>{slack} << QList<QString>{};
}

void TestQuitPlan::identifiersToQuit() {
    QFETCH(QList<QuitPlan::RunningApp>, running);
    QFETCH(QSet<QString>, dockApps);
    QFETCH(QSet<QString>, keepOpen);
    QFETCH(QList<QString>, expected);

    // The fourth argument, own, is what protects the program's own identifier; dockApps and
    // keepOpen only protect exact members.
    QCOMPARE(QuitPlan::bundleIdentifiersToQuit(running, dockApps, keepOpen, own), expected);
}

void TestQuitPlan::url_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QUrl>("expected"); // empty: nothing to open

    QTest::newRow("web address") << QStringLiteral("https://example.com/page?q=1")
                                 << QUrl(QStringLiteral("https://example.com/page?q=1"));
    QTest::newRow("surrounding spaces and newlines are trimmed")
        << QStringLiteral("  https://example.com \n")
        << QUrl(QStringLiteral("https://example.com"));
    QTest::newRow("any scheme with ://") << QStringLiteral("ftp://files.example.com/pub")
                                         << QUrl(QStringLiteral("ftp://files.example.com/pub"));
    QTest::newRow("absolute folder") << QStringLiteral("/Users/me/Projects")
                                     << QUrl::fromLocalFile(QStringLiteral("/Users/me/Projects"));
    QTest::newRow("trimmed absolute file")
        << QStringLiteral("\t/Users/me/notes.txt  ")
        << QUrl::fromLocalFile(QStringLiteral("/Users/me/notes.txt"));
    QTest::newRow("path with spaces stays one path")
        << QStringLiteral("/Users/me/My Projects/To Do.txt")
        << QUrl::fromLocalFile(QStringLiteral("/Users/me/My Projects/To Do.txt"));
    QTest::newRow("path that looks like an address is still a path")
        << QStringLiteral("/tmp/http://x") << QUrl::fromLocalFile(QStringLiteral("/tmp/http://x"));
    QTest::newRow("bare host has no scheme") << QStringLiteral("example.com") << QUrl();
    // A scheme alone is not enough; the text needs "://" after a non-empty scheme, as the "://
    // without a scheme" row also shows.
    QTest::newRow("scheme without ://") << QStringLiteral("mailto:x") << QUrl();
    QTest::newRow("relative path") << QStringLiteral("Documents/report.pdf") << QUrl();
    QTest::newRow("home-relative path") << QStringLiteral("~/Documents") << QUrl();
    QTest::newRow("empty") << QString() << QUrl();
    QTest::newRow("only white space") << QStringLiteral(" \n\t ") << QUrl();
    QTest::newRow(":// without a scheme") << QStringLiteral("://example.com") << QUrl();
    // Spaces are kept inside paths, but a space inside an address rejects it.
    QTest::newRow("space inside an address") << QStringLiteral("https://exa mple.com") << QUrl();
}

void TestQuitPlan::url() {
    QFETCH(QString, stored);
    QFETCH(QUrl, expected);

    const std::optional<QUrl> url = OpenTarget::url(stored);
    // An empty expected QUrl means no value. has_value is compared first, so the dereference below
    // only runs when a URL came back.
    QCOMPARE(url.has_value(), !expected.isEmpty());
    if (url) {
        QCOMPARE(*url, expected);
        // Also requires paths to come back as file URLs and addresses not to.
        QCOMPARE(url->isLocalFile(), expected.isLocalFile());
    }
}

void TestQuitPlan::webAddress_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // null: rejected

    QTest::newRow("bare host gets https")
        << QStringLiteral("example.com") << QStringLiteral("https://example.com");
    QTest::newRow("trimmed") << QStringLiteral("  https://example.com/a\n")
                             << QStringLiteral("https://example.com/a");
    QTest::newRow("words are not an address") << QStringLiteral("not an address") << QString();
    // Input made only of spaces is trimmed to nothing and rejected.
    QTest::newRow("empty") << QStringLiteral("   ") << QString();
}

void TestQuitPlan::webAddress() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    const std::optional<QString> address = OpenTarget::webAddress(typed);
    // isNull, not isEmpty, marks a rejected row, so an empty but non-null expected string would
    // demand an empty address.
    QCOMPARE(address.has_value(), !expected.isNull());
    if (address)
        QCOMPARE(*address, expected);
}

MOORVANE_TEST_GUILESS_MAIN(TestQuitPlan)
#include "tst_quit_plan.moc"
