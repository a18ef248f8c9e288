/*
 * Tests the desktop-entry readers: DesktopEntryAppScanner, which lists installed applications, and
 * DesktopEntryInspector, which reads the identifier, name and icons of one entry file.
 * initTestCase writes entries into a user folder and two system data folders managed by
 * DesktopEntryFolders. They cover overrides between folders, subfolder IDs, translated names, and
 * entries that menus must not show. The scan tests fix the locale through ScopedEnvironment,
 * because both the names and their sort order depend on it. Other tests scan from several threads
 * at once, and check that a scan sees entries added and removed later. inspector then checks each
 * entry file on its own.
 */
#include "platform/linux/apps/DesktopEntryAppScanner.h"
#include "platform/linux/apps/DesktopEntryInspector.h"
#include "support/DesktopEntryFolders.h"
#include "support/ScopedEnvironment.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <thread>
#include <vector>

using moorvane::DesktopEntryAppScanner;
using moorvane::DesktopEntryInspector;
using moorvane::platform::InstalledApp;
using moorvane::testing::DesktopEntryFolders;
using moorvane::testing::ScopedEnvironment;
using moorvane::testing::writeFile;
using Folder = DesktopEntryFolders::Folder;

namespace {

// Puts the group header and Type=Application in front of every test entry, so the tables list only
// the keys that change.
QByteArray entry(const QByteArray &keys) {
    return "[Desktop Entry]\nType=Application\n" + keys;
}

// An application as the scan lists it: the entry's path relative to the test's folders.
struct Listed {
    QString name;
    QString path;
    // Desktop file ID: the path under the applications folder, without .desktop and with each
    // slash turned into a dash, so vendor/suite/tool.desktop gives vendor-suite-tool.
    QString id;
};

} // namespace

class TestDesktopEntries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void scanListsWhatMenusShow();
    void scanNamesInTheUsersLanguage_data();
    void scanNamesInTheUsersLanguage();
    void scansAtOnceAgree();
    void scanSeesNewEntries();

    void inspector_data();
    void inspector();

private:
    QString path(const QString &relative) const { return m_folders.path(relative); }

    // Set up once in initTestCase and shared by every test; each expected list below assumes the
    // scan sees only the entries written here.
    DesktopEntryFolders m_folders;
};

void TestDesktopEntries::initTestCase() {
    QVERIFY(m_folders.setUp());
    // The icon is given as an absolute path so the inspector can return it as an icon file. The
    // file must really exist, since tool.desktop's absolute icon path, which does not exist, gives
    // no icon file.
    const QByteArray viewerIcon = QFile::encodeName(path(QStringLiteral("icons/viewer.png")));
    QVERIFY(writeFile(path(QStringLiteral("icons/viewer.png")), "png"));
    // Each entry's data folder, its path under that folder's applications directory, and its raw
    // text.
    const struct {
        Folder folder;
        const char *file;
        QByteArray text;
    } entries[] = {
        // The user's own entry overrides the system's of the same desktop file ID.
        {Folder::user, "org.example.Viewer.desktop",
         entry("Name=My Viewer\nExec=true %f\nIcon=" + viewerIcon + "\n")},
        {Folder::firstSystem, "org.example.Viewer.desktop",
         entry("Name=System Viewer\nExec=true\n")},
        {Folder::firstSystem, "org.example.Editor.desktop",
         entry("Name=Editor\nName[de]=Bearbeiter\nName[fr]=\xc3\x89"
               "diteur\nExec=true %F\n"
               "Icon=accessories-text-editor\n")},
        // A subfolder is part of the desktop file ID.
        {Folder::secondSystem, "vendor/suite/tool.desktop",
         entry("Name=Suite Tool\nExec=true\nIcon=/nonexistent/moorvane/tool.png\n")},
        {Folder::user, "a/twin.desktop", entry("Name=Twin\nExec=true\n")},
        {Folder::user, "b-twin.desktop", entry("Name=Twin\nExec=true\n")},
        {Folder::user, "Zeta.desktop", entry("Name=zeta\nExec=true\n")},
        {Folder::firstSystem, "alpha.desktop", entry("Name=alpha\nExec=true\nIcon=alpha.png\n")},
        // Field codes, quoting and options in Exec are the launcher's business.
        {Folder::secondSystem, "Beta.desktop",
         entry("Name=Beta\nExec=true --name=%c %i \"quoted %%arg\" %k %U\n")},
        {Folder::firstSystem, "nameless.desktop", entry("Exec=true\n")},
        // Not offered: not shown, deleted, meant for other desktops, or not applications.
        {Folder::user, "helper.desktop", entry("Name=Helper\nExec=true\nNoDisplay=true\n")},
        {Folder::firstSystem, "gone.desktop", entry("Name=Gone\nExec=true\nHidden=true\n")},
        {Folder::user, "org.example.Removed.desktop",
         entry("Name=Removed\nExec=true\nHidden=true\n")},
        {Folder::secondSystem, "org.example.Removed.desktop",
         entry("Name=Removed Really\nExec=true\n")},
        {Folder::firstSystem, "elsewhere.desktop",
         entry("Name=Elsewhere\nExec=true\nOnlyShowIn=SomeOtherDesktop;\n")},
        {Folder::firstSystem, "broken.desktop", "this is not a key file\n\x01\x02"},
        {Folder::firstSystem, "link.desktop",
         "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.com/\n"},
        {Folder::firstSystem, "missing-program.desktop",
         entry("Name=Missing Program\nExec=moorvane-no-such-program %u\n")},
        {Folder::firstSystem, "unclosed.desktop", entry("Name=Unclosed\nExec=true \"unclosed\n")},
        {Folder::firstSystem, "readme.txt", entry("Name=Not An Entry\nExec=true\n")},
    };
    // Setup stops at the first entry that cannot be written.
    for (const auto &[folder, file, text] : entries) {
        QVERIFY(m_folders.writeEntry(folder, QString::fromLatin1(file), text));
    }
    // Written outside every data folder: it can still be read, but it has no desktop file ID.
    QVERIFY(writeFile(path(QStringLiteral("elsewhere/outside.desktop")),
                      entry("Name=Outside\nExec=true\nIcon=outside\n")));
    // linked is a symbolic link to the user's applications folder; reaching an entry through it
    // must give the same ID and icon.
    QVERIFY(QFile::link(path(QStringLiteral("user/applications")), path(QStringLiteral("linked"))));
}

void TestDesktopEntries::scanListsWhatMenusShow() {
    // With LANGUAGE unset and LC_ALL at C.UTF-8, names stay untranslated, so the editor is listed
    // as Editor.
    const ScopedEnvironment language("LANGUAGE", QByteArray());
    const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
    // Listed in the order the scan must return, sorted by name without regard to case: alpha,
    // Beta, Editor and so on up to zeta. nameless.desktop has no Name key and shows under its ID.
    // Overridden, removed, hidden, other-desktop, broken, link, missing-program, unclosed-quote
    // and non-.desktop entries are absent.
    const Listed expected[] = {
        {QStringLiteral("alpha"), QStringLiteral("system1/applications/alpha.desktop"),
         QStringLiteral("alpha")},
        {QStringLiteral("Beta"), QStringLiteral("system2/applications/Beta.desktop"),
         QStringLiteral("Beta")},
        {QStringLiteral("Editor"),
         QStringLiteral("system1/applications/org.example.Editor.desktop"),
         QStringLiteral("org.example.Editor")},
        {QStringLiteral("My Viewer"),
         QStringLiteral("user/applications/org.example.Viewer.desktop"),
         QStringLiteral("org.example.Viewer")},
        {QStringLiteral("nameless"), QStringLiteral("system1/applications/nameless.desktop"),
         QStringLiteral("nameless")},
        {QStringLiteral("Suite Tool"),
         QStringLiteral("system2/applications/vendor/suite/tool.desktop"),
         QStringLiteral("vendor-suite-tool")},
        // Equal names keep the order of their IDs.
        {QStringLiteral("Twin"), QStringLiteral("user/applications/a/twin.desktop"),
         QStringLiteral("a-twin")},
        {QStringLiteral("Twin"), QStringLiteral("user/applications/b-twin.desktop"),
         QStringLiteral("b-twin")},
        {QStringLiteral("zeta"), QStringLiteral("user/applications/Zeta.desktop"),
         QStringLiteral("Zeta")},
    };
    QList<InstalledApp> wanted;
    for (const Listed &app : expected) {
        wanted.append(InstalledApp{app.name, path(app.path), app.id});
    }
    // The whole list must match, entry paths included, so the user's Viewer entry must have
    // replaced the system one.
    QCOMPARE(DesktopEntryAppScanner().blockingScan(), wanted);
}

// Rows check which variable picks the translation: LC_ALL over LANG, and LANGUAGE before LC_ALL. A
// region falls back to its language, while C, or a language with no Name[...] key, gives the plain
// Name.
void TestDesktopEntries::scanNamesInTheUsersLanguage_data() {
    QTest::addColumn<QByteArray>("language"); // LANGUAGE; null: unset
    QTest::addColumn<QByteArray>("all");      // LC_ALL; null: unset
    QTest::addColumn<QByteArray>("lang");     // LANG; null: unset
    QTest::addColumn<QString>("expected");

    const QString german = QStringLiteral("Bearbeiter");
    const QString french = QStringLiteral("\u00c9diteur");
    // LC_ALL set to C wins over a German LANG.
    QTest::newRow("C") << QByteArray() << QByteArray("C.UTF-8") << QByteArray("de_DE.UTF-8")
                       << QStringLiteral("Editor");
    QTest::newRow("LC_ALL German")
        << QByteArray() << QByteArray("de_DE.UTF-8") << QByteArray() << german;
    QTest::newRow("Austrian German falls back to German")
        << QByteArray() << QByteArray("de_AT.UTF-8") << QByteArray() << german;
    QTest::newRow("LANG French") << QByteArray() << QByteArray() << QByteArray("fr_FR.UTF-8")
                                 << french;
    // LANGUAGE lists fr first, so French is chosen even though LC_ALL is German.
    QTest::newRow("LANGUAGE before LC_ALL")
        << QByteArray("fr:de") << QByteArray("de_DE.UTF-8") << QByteArray() << french;
    QTest::newRow("no translation")
        << QByteArray() << QByteArray("ja_JP.UTF-8") << QByteArray() << QStringLiteral("Editor");
}

void TestDesktopEntries::scanNamesInTheUsersLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, all);
    QFETCH(QByteArray, lang);
    QFETCH(QString, expected);
    const ScopedEnvironment languages("LANGUAGE", language);
    const ScopedEnvironment allCategories("LC_ALL", all);
    // LC_MESSAGES is unset on every row, so a value from the test's own environment cannot pick
    // the language.
    const ScopedEnvironment messages("LC_MESSAGES", QByteArray());
    const ScopedEnvironment fallback("LANG", lang);

    const QString editor = path(QStringLiteral("system1/applications/org.example.Editor.desktop"));
    QString listed;
    // The scanner and the inspector must both give the same expected name.
    for (const InstalledApp &app : DesktopEntryAppScanner().blockingScan()) {
        if (app.path == editor) {
            listed = app.name;
        }
    }
    QCOMPARE(listed, expected);
    QCOMPARE(DesktopEntryInspector().displayName(editor), expected);
}

// A scan run alone gives the reference list. Six threads then each scan five times with their own
// scanner, and every final result must equal that list.
void TestDesktopEntries::scansAtOnceAgree() {
    const QList<InstalledApp> alone = DesktopEntryAppScanner().blockingScan();
    constexpr int threads = 6;
    std::vector<QList<InstalledApp>> results(threads);
    {
        std::vector<std::thread> running;
        for (int index = 0; index < threads; ++index) {
            // Each thread writes only its own slot, so no lock is needed, and joining before the
            // comparison makes the writes visible.
            running.emplace_back([&results, index] {
                const DesktopEntryAppScanner scanner;
                for (int round = 0; round < 5; ++round) {
                    results[static_cast<size_t>(index)] = scanner.blockingScan();
                }
            });
        }
        for (std::thread &thread : running) {
            thread.join();
        }
    }
    // Only each thread's last round is compared, since every round overwrites its slot.
    for (const QList<InstalledApp> &result : results) {
        QCOMPARE(result, alone);
    }
}

void TestDesktopEntries::scanSeesNewEntries() {
    const DesktopEntryAppScanner scanner;
    // Finds the new entry by its desktop file ID, which the scan stores in bundleIdentifier.
    const auto hasLater = [&scanner] {
        const QList<InstalledApp> apps = scanner.blockingScan();
        return std::any_of(apps.cbegin(), apps.cend(), [](const InstalledApp &app) {
            return app.bundleIdentifier == QStringLiteral("later");
        });
    };
    // No entry named later exists yet, so the first scan must not list it.
    QVERIFY(!hasLater());
    QVERIFY(m_folders.writeEntry(Folder::secondSystem, QStringLiteral("later.desktop"),
                                 entry("Name=Later\nExec=true\n")));
    // GIO learns of the change from the file system's notice, which comes a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(hasLater(), 10000);
    // Removing the file must make the entry disappear again, so a scanner cannot keep serving a
    // stale list.
    QVERIFY(
        QFile::remove(m_folders.entryPath(Folder::secondSystem, QStringLiteral("later.desktop"))));
    QTRY_VERIFY_WITH_TIMEOUT(!hasLater(), 10000);
}

// Each row gives an entry path and what the four inspector methods must answer; a null column
// means no value.
void TestDesktopEntries::inspector_data() {
    QTest::addColumn<QString>("entry");      // relative to the test's folders
    QTest::addColumn<QString>("identifier"); // null: none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("iconFile"); // relative to the test's folders; null: none
    QTest::addColumn<QString>("iconName"); // null: none

    QTest::newRow("user's entry") << "user/applications/org.example.Viewer.desktop"
                                  << "org.example.Viewer"
                                  << "My Viewer"
                                  << "icons/viewer.png" << QString();
    // Read directly, the overridden system entry still gives its own name, though the scan lists
    // only the user's entry.
    QTest::newRow("system entry the user's overrides")
        << "system1/applications/org.example.Viewer.desktop"
        << "org.example.Viewer"
        << "System Viewer" << QString() << QString();
    QTest::newRow("theme icon") << "system1/applications/org.example.Editor.desktop"
                                << "org.example.Editor"
                                << "Editor" << QString() << "accessories-text-editor";
    // Icon=alpha.png is not an absolute path, so it is treated as a theme icon name with the
    // extension dropped: alpha.
    QTest::newRow("theme icon named with an image extension")
        << "system1/applications/alpha.desktop"
        << "alpha"
        << "alpha" << QString() << "alpha";
    // An absolute Icon path to a file that does not exist gives neither an icon file nor an icon
    // name.
    QTest::newRow("subfolders, icon file missing")
        << "system2/applications/vendor/suite/tool.desktop"
        << "vendor-suite-tool"
        << "Suite Tool" << QString() << QString();
    // The double slash, ".." and "." must all be resolved to reach the ID a-twin.
    QTest::newRow("path not clean") << "user/applications//a/../a/./twin.desktop"
                                    << "a-twin"
                                    << "Twin" << QString() << QString();
    QTest::newRow("folder reached through a link") << "linked/org.example.Viewer.desktop"
                                                   << "org.example.Viewer"
                                                   << "My Viewer"
                                                   << "icons/viewer.png" << QString();
    // NoDisplay keeps the entry out of the scan, but the inspector still reads it.
    QTest::newRow("not shown, still an application") << "user/applications/helper.desktop"
                                                     << "helper"
                                                     << "Helper" << QString() << QString();
    // With no Name key, the display name falls back to the desktop file ID.
    QTest::newRow("without a name") << "system1/applications/nameless.desktop"
                                    << "nameless"
                                    << "nameless" << QString() << QString();
    // Readable but outside the data folders: no identifier, yet its name and icon name are still
    // read.
    QTest::newRow("outside the data folders")
        << "elsewhere/outside.desktop" << QString() << "Outside" << QString() << "outside";
    // This row and the ones after it are entries not taken as applications. Each gives no
    // identifier and no icons, and the file name serves as its display name.
    QTest::newRow("hidden") << "system1/applications/gone.desktop" << QString() << "gone.desktop"
                            << QString() << QString();
    QTest::newRow("not a key file") << "system1/applications/broken.desktop" << QString()
                                    << "broken.desktop" << QString() << QString();
    QTest::newRow("a link, not an application") << "system1/applications/link.desktop" << QString()
                                                << "link.desktop" << QString() << QString();
    QTest::newRow("program not installed")
        << "system1/applications/missing-program.desktop" << QString() << "missing-program.desktop"
        << QString() << QString();
    QTest::newRow("unclosed quote in Exec") << "system1/applications/unclosed.desktop" << QString()
                                            << "unclosed.desktop" << QString() << QString();
    QTest::newRow("not named .desktop")
        << "system1/applications/readme.txt" << QString() << "readme.txt" << QString() << QString();
    QTest::newRow("no such file") << "user/applications/nothing.desktop" << QString()
                                  << "nothing.desktop" << QString() << QString();
    // A folder gives its last path component as its name.
    QTest::newRow("a folder") << "user/applications/a" << QString() << "a" << QString()
                              << QString();
}

void TestDesktopEntries::inspector() {
    QFETCH(QString, entry);
    QFETCH(QString, identifier);
    QFETCH(QString, name);
    QFETCH(QString, iconFile);
    QFETCH(QString, iconName);
    // The locale is fixed so that the names compared are untranslated.
    const ScopedEnvironment language("LANGUAGE", QByteArray());
    const ScopedEnvironment locale("LC_ALL", "C.UTF-8");

    const DesktopEntryInspector inspector;
    const QString file = path(entry);
    // A null column becomes nullopt, so any value returned where none is expected fails the
    // comparison.
    QCOMPARE(inspector.bundleIdentifier(file),
             identifier.isNull() ? std::nullopt : std::optional<QString>(identifier));
    QCOMPARE(inspector.displayName(file), name);
    // Icon files are compared as absolute paths built from the fixture's folders.
    QCOMPARE(inspector.iconFile(file),
             iconFile.isNull() ? std::nullopt : std::optional<QString>(path(iconFile)));
    QCOMPARE(inspector.iconName(file),
             iconName.isNull() ? std::nullopt : std::optional<QString>(iconName));
}

MOORVANE_TEST_GUILESS_MAIN(TestDesktopEntries)
#include "tst_desktop_entries.moc"
