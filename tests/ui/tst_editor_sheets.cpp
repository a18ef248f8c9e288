// The editor's three sheets driven as a person does: finding and adding an application, typing
// a link, and the Dock settings of a dock; what the store holds afterwards.

#include "fakes/FakeAccessibilitySettings.h"
#include "fakes/FakeInstalledAppScanner.h"
#include "support/TestRegistry.h"
#include "support/ThreeDocks.h"
#include "ui/dialogs/ApplicationBundleDialog.h"
#include "ui/editor/AddAppSheet.h"
#include "ui/editor/AddLinkSheet.h"
#include "ui/editor/AppearanceSlider.h"
#include "ui/editor/DockAppearanceSheet.h"
#include "ui/editor/InstalledAppRow.h"
#include "ui/editor/SegmentedPicker.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/QuietCapsuleButton.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/StyledLabel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace moorvane;
using namespace moorvane::testing;
using moorvane::fakes::FakeInstalledAppScanner;
using moorvane::platform::InstalledApp;

// Registers the platform colour scheme with the meta-type system so that it can serve as a QTest
// data column.
Q_DECLARE_METATYPE(moorvane::platform::ColorScheme)

namespace {

// Five applications for the search cases. Mail and Notes share the com.apple prefix, Übersicht
// tests case folding beyond ASCII, Übersicht and Tool have no bundle identifier, and Tool sits in
// a Suite subfolder that the search must not find through the path.
const QList<InstalledApp> installed{
    {QStringLiteral("Mail"), QStringLiteral("/Applications/Mail.app"),
     QStringLiteral("com.apple.mail")},
    {QStringLiteral("Notes"), QStringLiteral("/Applications/Notes.app"),
     QStringLiteral("com.apple.Notes")},
    {QStringLiteral("Pixelmator Pro"), QStringLiteral("/Applications/Pixelmator Pro.app"),
     QStringLiteral("com.pixelmatorteam.pixelmator.x")},
    {QStringLiteral("Übersicht"), QStringLiteral("/Applications/Übersicht.app"), std::nullopt},
    {QStringLiteral("Tool"), QStringLiteral("/Applications/Suite/Tool.app"), std::nullopt}};

// Types text key by key, as a keyboard would, including characters beyond ASCII.
void type(QWidget *widget, const QString &text) {
    // Each character goes as a text-only click with Qt::Key_unknown, since characters such as Ü
    // have no key code of their own; the widget receives the text itself.
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

QStringList names(const QList<InstalledAppRow *> &rows) {
    // The rows' order is kept, so a comparison checks the listing order as well as its members.
    QStringList shown;
    for (const InstalledAppRow *row : rows) {
        shown.append(row->app().name);
    }
    return shown;
}

// The editor window the sheets are attached to, over a store of three docks.
struct SheetRig {
    // Members are built in declaration order, so docks exists before the constructor body asks it
    // for the default library.
    StoreRig rig;
    ThreeDocks docks;
    QWidget window;

    // Without a library the store starts from the three docks. The window is shown and exposed
    // first because the sheets open over it as window-modal children.
    explicit SheetRig(const std::optional<DockLibrary> &library = std::nullopt) {
        rig.start(library.value_or(docks.library()));
        window.resize(780, 400);
        window.show();
        // QVERIFY in a constructor records the failure and returns from the constructor early.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // These dereference the rig's store and draft, which the constructor has already started.
    DockLibraryStore &store() { return *rig.store; }
    DockDraft &draft() { return *rig.draft; }

    // open() returns at once, unlike exec(), so the test keeps driving the sheet while it is on
    // screen. The wait makes sure the sheet is exposed before any input is sent.
    template <typename Sheet> void present(Sheet &sheet) {
        sheet.setWindowModality(Qt::WindowModal);
        sheet.open();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    }
};

// The application sheet over the editor window, fed by a fake scanner.
struct AppSheetRig : SheetRig {
    // Shared with the sheet, so a test can change the list, or hold and release the scan, after
    // the sheet is built.
    std::shared_ptr<FakeInstalledAppScanner> scanner =
        std::make_shared<FakeInstalledAppScanner>(installed);
    std::unique_ptr<AddAppSheet> sheet;

    // The browse tests pass a temporary folder here; the other tests leave it empty.
    explicit AppSheetRig(const QString &applicationsFolder = QString()) {
        sheet =
            std::make_unique<AddAppSheet>(draft(), scanner, applicationsFolder, nullptr, &window);
    }

    // QTRY_VERIFY keeps the event loop running and polls until the scan has delivered, up to its
    // default timeout.
    void openAndScan() {
        present(*sheet);
        QTRY_VERIFY(!sheet->isLoading());
    }
};

// The settings the sheet is told the live Dock uses. A dock without settings of its own starts
// from them, and Copy from Current Dock takes them. A tileSize of 36 reads 360 on the size slider,
// and position left is picker index 0.
const DockAppearance live{.isEnabled = true,
                          .tileSize = 36,
                          .magnification = true,
                          .largeSize = 90,
                          .position = DockAppearance::Position::left,
                          .autohide = true,
                          .showRecents = false};

// The Dock settings sheet, opened as soon as the rig is built.
struct AppearanceRig : SheetRig {
    std::unique_ptr<DockAppearanceSheet> sheet;

    // Settings are written into the draft before the sheet is built, so the sheet starts from
    // them. lacked names the settings the dock cannot change.
    explicit AppearanceRig(const std::optional<DockAppearance> &settings = std::nullopt,
                           const QStringList &lacked = {}) {
        if (settings) {
            draft().setAppearance(settings);
        }
        // The lambda hands the sheet the live settings whenever it asks.
        sheet = std::make_unique<DockAppearanceSheet>(
            draft(), [] { return live; }, &window, lacked);
        present(*sheet);
    }

    // Six controls in a fixed order, with the picker's first segment standing for the position;
    // enabledNames reports them in this order.
    QList<QWidget *> settingsControls() const {
        return {sheet->sizeSlider()->slider(),
                sheet->magnificationToggle(),
                sheet->magnifiedSizeSlider()->slider(),
                sheet->positionPicker()->button(0),
                sheet->autohideToggle(),
                sheet->recentsToggle()};
    }
};

// The contrast ratio of two opaque colours, as accessibility guidelines count it.
double contrast(const QColor &first, const QColor &second) {
    // Relative luminance of an sRGB colour: each channel is linearised, then weighted by 0.2126,
    // 0.7152 and 0.0722.
    const auto luminance = [](const QColor &color) {
        // Below 0.04045 the sRGB curve is a straight line; above it, the power curve applies.
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
               0.0722 * linear(color.blueF());
    };
    // Each luminance is offset by 0.05 and the larger is divided by the smaller. The ratio runs
    // from 1 for equal colours to 21 for white against black, since 1.05 / 0.05 = 21.
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return a > b ? a / b : b / a;
}

QStringList enabledNames(const QList<QWidget *> &controls) {
    // Disabled controls are left out, and the input order is kept.
    QStringList enabled;
    for (const QWidget *control : controls) {
        if (control->isEnabled()) {
            enabled.append(control->accessibleName());
        }
    }
    return enabled;
}

} // namespace

// Each slot builds its own rig, so every test starts from a fresh store, window and sheet.
class EditorSheetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // Each row sets the scanner's list, types the query, and expects the listed names in order
    // plus a status line, which is empty whenever something matches.
    void searching_data() {
        QTest::addColumn<QList<InstalledApp>>("apps");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("status");

        const QStringList everyone{QStringLiteral("Mail"), QStringLiteral("Notes"),
                                   QStringLiteral("Pixelmator Pro"), QStringLiteral("Übersicht"),
                                   QStringLiteral("Tool")};
        // A query of only spaces trims to nothing and lists everyone.
        QTest::newRow("only spaces lists every application")
            << installed << QStringLiteral("   ") << everyone << QString();
        QTest::newRow("only spaces and no applications")
            << QList<InstalledApp>{} << QStringLiteral("   ") << QStringList{}
            << QStringLiteral("No applications found. Use Browse to pick a bundle.");
        // The status quotes the query untrimmed, spaces and all, between curly quotes.
        QTest::newRow("no match shows the query as typed")
            << installed << QStringLiteral("  zq x ") << QStringList{}
            << QStringLiteral("No applications match \u201C  zq x \u201D. Use Browse to pick a "
                              "bundle.");
        // Markup must reach the status as literal characters.
        QTest::newRow("markup in the query stays text")
            << installed << QStringLiteral("<b>zz</b>") << QStringList{}
            << QStringLiteral("No applications match \u201C<b>zz</b>\u201D. Use Browse to pick a "
                              "bundle.");
        QTest::newRow("a bundle identifier alone matches")
            << installed << QStringLiteral("pixelmatorteam")
            << QStringList{QStringLiteral("Pixelmator Pro")} << QString();
        QTest::newRow("case is ignored in names and identifiers")
            << installed << QStringLiteral("COM.APPLE")
            << QStringList{QStringLiteral("Mail"), QStringLiteral("Notes")} << QString();
        QTest::newRow("case is ignored beyond ASCII")
            << installed << QStringLiteral("üBERS") << QStringList{QStringLiteral("Übersicht")}
            << QString();
        QTest::newRow("the query is trimmed for matching")
            << installed << QStringLiteral(" tool ") << QStringList{QStringLiteral("Tool")}
            << QString();
        // Tool's path contains Suite, yet nothing is listed.
        QTest::newRow("the path is not searched")
            << installed << QStringLiteral("Suite") << QStringList{}
            << QStringLiteral("No applications match \u201CSuite\u201D. Use Browse to pick a "
                              "bundle.");
    }

    void searching() {
        QFETCH(QList<InstalledApp>, apps);
        QFETCH(QString, query);
        QFETCH(QStringList, listed);
        QFETCH(QString, status);
        AppSheetRig s;
        s.scanner->setApps(apps);
        s.openAndScan();
        // The search field has focus on opening, so typing reaches it with no click first.
        QVERIFY(s.sheet->searchField()->hasFocus());
        type(s.sheet->searchField(), query);
        // The field keeps exactly what was typed, including leading and trailing spaces.
        QCOMPARE(s.sheet->searchField()->text(), query);
        QCOMPARE(names(s.sheet->visibleRows()), listed);
        QCOMPARE(s.sheet->statusText(), status);
    }

    void emptyingTheQueryListsEveryoneAgain() {
        AppSheetRig s;
        s.openAndScan();
        type(s.sheet->searchField(), QStringLiteral("zzz"));
        QVERIFY(s.sheet->visibleRows().isEmpty());
        // Three backspaces remove the three letters of zzz, leaving an empty query.
        for (int key = 0; key < 3; ++key) {
            QTest::keyClick(s.sheet->searchField(), Qt::Key_Backspace);
        }
        // Every installed application is listed again, which makes five rows.
        QCOMPARE(s.sheet->visibleRows().size(), installed.size());
    }

    void theListWaitsForTheScan() {
        AppSheetRig s;
        // hold() keeps the scan from finishing until release(), so the loading state can be
        // inspected.
        s.scanner->hold();
        s.present(*s.sheet);
        // On screen before the folders are read.
        QVERIFY(s.scanner->waitForStart());
        QVERIFY(s.sheet->isLoading());
        QCOMPARE(s.sheet->statusText(), QStringLiteral("Reading Applications folders…"));
        QVERIFY(s.sheet->visibleRows().isEmpty());
        // Typing meanwhile is kept for when the list comes.
        type(s.sheet->searchField(), QStringLiteral("no"));
        // After release, only Notes matches "no": the query typed during loading filters the rows
        // once they arrive.
        s.scanner->release();
        QTRY_VERIFY(!s.sheet->isLoading());
        QCOMPARE(names(s.sheet->visibleRows()), QStringList{QStringLiteral("Notes")});
    }

    void clickingARowAddsTheApplication_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("a new application closes the sheet") << QStringLiteral("Notes") << true;
        // Mail is in the Work dock already: the store refuses it and says so.
        QTest::newRow("a refused application keeps it open") << QStringLiteral("Mail") << false;
    }

    void clickingARowAddsTheApplication() {
        QFETCH(QString, name);
        QFETCH(bool, added);
        AppSheetRig s;
        s.openAndScan();
        // Counted before typing, so the check below can require exactly one added item.
        const qsizetype before = s.draft().items().size();
        type(s.sheet->searchField(), name);
        const QList<InstalledAppRow *> rows = s.sheet->visibleRows();
        // The typed name must leave exactly one row, and that row is the one clicked.
        QCOMPARE(rows.size(), 1);
        QTest::mouseClick(rows.first(), Qt::LeftButton);
        QCOMPARE(s.sheet->isVisible(), !added);
        // Qt starts a dialog's result at Rejected, so Rejected here also covers a sheet that is
        // still open; only Accepted shows the sheet finished by adding.
        QCOMPARE(s.sheet->result(), added ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(s.draft().items().size(), before + (added ? 1 : 0));
        if (added) {
            // The new item is appended at the end and points at the application's bundle path.
            QCOMPARE(s.draft().items().constLast().bookmarkPath,
                     std::optional<QString>(QStringLiteral("/Applications/Notes.app")));
        }
        // The store says why it refused.
        QCOMPARE(s.store().lastError().has_value(), !added);
    }

    void escapeCancelsTheApplicationSheet() {
        AppSheetRig s;
        s.openAndScan();
        const QList<DockItem> before = s.draft().items();
        // Escape in the search field cancels the whole sheet, not just the text.
        QTest::keyClick(s.sheet->searchField(), Qt::Key_Escape);
        QVERIFY(!s.sheet->isVisible());
        QCOMPARE(s.sheet->result(), int(QDialog::Rejected));
        QCOMPARE(s.draft().items(), before);
    }

    void browsingOffersBundlesFromTheFirstFolder() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // An upper-case extension with a Contents folder inside; the test expects it to be chosen
        // as a bundle.
        const QString bundle = folder.filePath(QStringLiteral("Calendar.APP"));
        QVERIFY(QDir().mkpath(bundle + QStringLiteral("/Contents")));
        // Games is an ordinary folder, used to show that accepting a folder navigates into it
        // rather than adding it.
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("Games"))));
        AppSheetRig s(folder.path());
        s.openAndScan();
        QTest::mouseClick(s.sheet->browseButton(), Qt::LeftButton);
        ApplicationBundleDialog *dialog = s.sheet->browseDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose an application"));
        // Canonical paths keep symbolic links in the temporary path from making equal folders
        // compare unequal.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        // Open without blocking: the test is still running with it on screen.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);

        // An ordinary folder is opened rather than chosen.
        dialog->selectFile(folder.filePath(QStringLiteral("Games")));
        // Accepting a plain folder moves the dialog into it and keeps it open.
        dialog->accept();
        QVERIFY(dialog->isVisible());
        QCOMPARE(QDir(dialog->directory()).canonicalPath(),
                 QDir(folder.filePath(QStringLiteral("Games"))).canonicalPath());

        // The dialog is moved back to the parent folder before the bundle is chosen.
        dialog->setDirectory(folder.path());
        dialog->selectFile(bundle);
        dialog->accept();
        // The sheet closes once the bundle is added; QTRY waits for that through the event loop.
        QTRY_VERIFY(!s.sheet->isVisible());
        // The stored path is the cleaned bundle path.
        QCOMPARE(s.draft().items().constLast().bookmarkPath,
                 std::optional<QString>(QDir::cleanPath(bundle)));
    }

    // On a Linux desktop an application is its desktop entry: the dialog lists and chooses
    // the entry's file, and no other file.
    void browsingChoosesADesktopEntry() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString entry = folder.filePath(QStringLiteral("org.example.Editor.desktop"));
        // A minimal desktop entry is written beside a plain text file; only the entry may be
        // chosen.
        writeFile(entry, "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n");
        const QString notes = folder.filePath(QStringLiteral("notes.txt"));
        writeFile(notes, "not an application");
        AppSheetRig s(folder.path());
        s.openAndScan();
        const QList<DockItem> before = s.draft().items();
        QTest::mouseClick(s.sheet->browseButton(), Qt::LeftButton);
        ApplicationBundleDialog *dialog = s.sheet->browseDialog();
        QVERIFY(dialog);

        // Choosing the text file is refused: the dialog stays open and the draft is unchanged.
        dialog->selectFile(notes);
        dialog->accept();
        QVERIFY(dialog->isVisible());
        QCOMPARE(s.draft().items(), before);

        dialog->selectFile(entry);
        dialog->accept();
        QTRY_VERIFY(!s.sheet->isVisible());
        // Exactly one item is added, at the end, holding the entry file's cleaned path.
        QCOMPARE(s.draft().items().size(), before.size() + 1);
        QCOMPARE(s.draft().items().constLast().bookmarkPath,
                 std::optional<QString>(QDir::cleanPath(entry)));
    }

    void aCancelledBrowseChangesNothing() {
        AppSheetRig s;
        s.openAndScan();
        const QList<DockItem> before = s.draft().items();
        // browse() is called directly instead of clicking the button; the dialog is reached the
        // same way.
        s.sheet->browse();
        ApplicationBundleDialog *dialog = s.sheet->browseDialog();
        QVERIFY(dialog);
        // Rejecting the browse dialog returns to the sheet, which is still open.
        dialog->reject();
        QVERIFY(s.sheet->isVisible());
        QCOMPARE(s.draft().items(), before);
    }

    void theApplicationSheetIsNamed() {
        AppSheetRig s;
        s.openAndScan();
        QCOMPARE(s.sheet->accessibleName(), QStringLiteral("Add Application"));
        // The sheet has a fixed size of 460 by 500.
        QCOMPARE(s.sheet->size(), QSize(460, 500));
        QCOMPARE(s.sheet->searchField()->placeholderText(), QStringLiteral("Search applications"));
        QCOMPARE(s.sheet->searchField()->accessibleName(), QStringLiteral("Search applications"));
        QCOMPARE(s.sheet->browseButton()->accessibleName(), QStringLiteral("Browse…"));
        const QList<InstalledAppRow *> rows = s.sheet->visibleRows();
        QCOMPARE(rows.first()->accessibleName(), QStringLiteral("Mail"));
        // With Qt::TabFocus, rows are reached by Tab and do not take focus when clicked.
        QCOMPARE(rows.first()->focusPolicy(), Qt::TabFocus);
    }

    void theLinkHintAndButton_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("enabled");
        // The hint shows for text that is present but is not an address. The button is enabled
        // only for a host or a full address.
        QTest::newRow("empty") << QString() << false << false;
        QTest::newRow("a bare word") << QStringLiteral("example") << true << false;
        QTest::newRow("spaces inside") << QStringLiteral("example .com") << true << false;
        QTest::newRow("a host") << QStringLiteral("example.com") << false << true;
        QTest::newRow("a full address")
            << QStringLiteral("https://example.org/path") << false << true;
    }

    void theLinkHintAndButton() {
        QFETCH(QString, address);
        QFETCH(bool, hint);
        QFETCH(bool, enabled);
        SheetRig s;
        AddLinkSheet sheet(s.draft(), &s.window);
        s.present(sheet);
        QVERIFY(sheet.addressField()->hasFocus());
        type(sheet.addressField(), address);
        QCOMPARE(sheet.hint()->isVisible(), hint);
        QCOMPARE(sheet.addButton()->isEnabled(), enabled);
        // Text and colour are checked in every row, whether the hint is shown or hidden. The
        // colour is the style's red for the current colour scheme.
        QCOMPARE(sheet.hint()->text(),
                 QStringLiteral("Enter a full web address, for example https://example.com."));
        QCOMPARE(sheet.hint()->textColor(),
                 MoorvaneStyle::red(StyleEnvironment::instance().colorScheme()));
        QCOMPARE(sheet.addressField()->placeholderText(), QStringLiteral("https://example.com"));
        // Return with a refused address does nothing.
        if (!enabled) {
            const QList<DockOtherItem> before = s.draft().others();
            QTest::keyClick(sheet.addressField(), Qt::Key_Return);
            QVERIFY(sheet.isVisible());
            QCOMPARE(s.draft().others(), before);
        }
    }

    void returnAddsTheLink_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("label");
        QTest::newRow("named") << QStringLiteral("News")
                               << std::optional<QString>(QStringLiteral("News"));
        // An empty name stores no label at all, rather than an empty one.
        QTest::newRow("no name") << QString() << std::optional<QString>();
    }

    void returnAddsTheLink() {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, label);
        SheetRig s;
        AddLinkSheet sheet(s.draft(), &s.window);
        s.present(sheet);
        // A bare host is typed, then Tab moves focus to the name field.
        type(sheet.addressField(), QStringLiteral("news.example.org"));
        QTest::keyClick(sheet.addressField(), Qt::Key_Tab);
        QVERIFY(sheet.nameField()->hasFocus());
        type(sheet.nameField(), name);
        QTest::keyClick(sheet.nameField(), Qt::Key_Return);
        QVERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        const DockOtherItem added = s.draft().others().constLast();
        QCOMPARE(added.kind, DockOtherItem::Kind::link);
        QCOMPARE(added.url, std::optional<QString>(QStringLiteral("https://news.example.org")));
        QCOMPARE(added.label, label);
    }

    void escapeCancelsTheLink() {
        SheetRig s;
        AddLinkSheet sheet(s.draft(), &s.window);
        s.present(sheet);
        const QList<DockOtherItem> before = s.draft().others();
        // A valid address is typed first, so Escape is shown to discard even an addable link.
        type(sheet.addressField(), QStringLiteral("example.com"));
        QTest::keyClick(sheet.addressField(), Qt::Key_Escape);
        QVERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QCOMPARE(s.draft().others(), before);
    }

    void theLinkSheetIsNamed() {
        SheetRig s;
        AddLinkSheet sheet(s.draft(), &s.window);
        s.present(sheet);
        QCOMPARE(sheet.accessibleName(), QStringLiteral("Add Link"));
        QCOMPARE(sheet.width(), 380);
        QCOMPARE(sheet.addressField()->accessibleName(), QStringLiteral("Web address"));
        QCOMPARE(sheet.nameField()->accessibleName(), QStringLiteral("Name (optional)"));
        QCOMPARE(sheet.nameField()->placeholderText(), QStringLiteral("Example"));
        QCOMPARE(sheet.cancelButton()->accessibleName(), QStringLiteral("Cancel"));
        QCOMPARE(sheet.addButton()->accessibleName(), QStringLiteral("Add Link"));
    }

    void aDockWithoutSettingsStartsFromTheDock() {
        AppearanceRig s;
        DockAppearance expected = live;
        expected.isEnabled = false;
        // With no settings in the draft, the sheet starts from the live values with isEnabled
        // false: the toggle is off but usable, and all six controls are disabled.
        QCOMPARE(s.sheet->value(), expected);
        QVERIFY(!s.sheet->useSettingsToggle()->isChecked());
        QVERIFY(s.sheet->useSettingsToggle()->isEnabled());
        QCOMPARE(enabledNames(s.settingsControls()), QStringList{});
        QCOMPARE(s.sheet->sizeSlider()->slider()->value(), 360);
        QCOMPARE(s.sheet->positionPicker()->selectedIndex(), 0);
        QVERIFY(s.sheet->autohideToggle()->isChecked());

        QTest::mouseClick(s.sheet->doneButton(), Qt::LeftButton);
        QVERIFY(!s.sheet->isVisible());
        // Done with the toggle still off stores nothing at all, not a disabled copy of the live
        // values; settingsTurnedOffAreKept shows the other case.
        QCOMPARE(s.draft().appearance(), std::nullopt);
    }

    void turningTheSettingsOnStoresThem() {
        AppearanceRig s;
        QTest::mouseClick(s.sheet->useSettingsToggle(), Qt::LeftButton);
        // Turning the toggle on enables all six controls.
        QCOMPARE(enabledNames(s.settingsControls()),
                 (QStringList{QStringLiteral("Size"), QStringLiteral("Magnification"),
                              QStringLiteral("Magnified size"), QStringLiteral("Left"),
                              QStringLiteral("Automatically hide and show the Dock"),
                              QStringLiteral("Show suggested and recent apps in Dock")}));
        // Segment 2 is Right, and the recents toggle flips from false to true.
        QTest::mouseClick(s.sheet->positionPicker()->button(2), Qt::LeftButton);
        QTest::mouseClick(s.sheet->recentsToggle(), Qt::LeftButton);
        s.sheet->sizeSlider()->slider()->setFocus();
        // One Right press raises the size from 36 to 37 points.
        QTest::keyClick(s.sheet->sizeSlider()->slider(), Qt::Key_Right);
        // Return is "Done", wherever the focus is.
        QTest::keyClick(s.sheet->sizeSlider()->slider(), Qt::Key_Return);
        QVERIFY(!s.sheet->isVisible());
        DockAppearance expected = live;
        expected.tileSize = 37;
        expected.position = DockAppearance::Position::right;
        expected.showRecents = true;
        // Only the three touched values differ from live.
        QCOMPARE(s.draft().appearance(), std::optional<DockAppearance>(expected));
    }

    // A dock without magnification or recent applications (the GNOME dock): those settings
    // are shown, kept as they are, and cannot be changed, and say why.
    void settingsTheDockLacksStayOff() {
        const QStringList lacked{QStringLiteral("Magnification"), QStringLiteral("Magnified size"),
                                 QStringLiteral("Show suggested and recent apps in Dock")};
        // Both values are already true in live, so the dock starts with its own settings on and
        // magnification on, even though magnification is lacked.
        DockAppearance own = live;
        own.isEnabled = true;
        own.magnification = true;
        AppearanceRig s(own, lacked);
        // Lacked controls stay disabled while the settings are on.
        QCOMPARE(enabledNames(s.settingsControls()),
                 (QStringList{QStringLiteral("Size"), QStringLiteral("Left"),
                              QStringLiteral("Automatically hide and show the Dock")}));
        // The reason appears both as a tooltip and as an accessible description.
        QCOMPARE(s.sheet->magnificationToggle()->toolTip(), DockAppearanceSheet::lackedReason());
        QCOMPARE(s.sheet->recentsToggle()->accessibleDescription(),
                 DockAppearanceSheet::lackedReason());
        // Supported controls carry no such tooltip.
        QVERIFY(s.sheet->autohideToggle()->toolTip().isEmpty());
        // Turning the settings off and on again leaves them off.
        QTest::mouseClick(s.sheet->useSettingsToggle(), Qt::LeftButton);
        QTest::mouseClick(s.sheet->useSettingsToggle(), Qt::LeftButton);
        QCOMPARE(enabledNames(s.settingsControls()),
                 (QStringList{QStringLiteral("Size"), QStringLiteral("Left"),
                              QStringLiteral("Automatically hide and show the Dock")}));
        QTest::mouseClick(s.sheet->doneButton(), Qt::LeftButton);
        // The settings are stored exactly as given: magnification stays true even though its
        // control could not be used.
        QCOMPARE(s.draft().appearance(), std::optional<DockAppearance>(own));
    }

    void settingsTurnedOffAreKept() {
        const DockAppearance own{.isEnabled = true,
                                 .tileSize = 50,
                                 .magnification = false,
                                 .largeSize = 70,
                                 .position = DockAppearance::Position::bottom,
                                 .autohide = false,
                                 .showRecents = true};
        AppearanceRig s(own);
        // A dock with its own settings starts from them, not from live.
        QCOMPARE(s.sheet->value(), own);
        QTest::mouseClick(s.sheet->useSettingsToggle(), Qt::LeftButton);
        QTest::mouseClick(s.sheet->doneButton(), Qt::LeftButton);
        DockAppearance expected = own;
        expected.isEnabled = false;
        // Turning them off keeps the values with isEnabled false, unlike a dock that never had
        // settings.
        QCOMPARE(s.draft().appearance(), std::optional<DockAppearance>(expected));
    }

    void magnificationOffHoldsTheMagnifiedSize() {
        const DockAppearance own{.isEnabled = true,
                                 .tileSize = 50,
                                 .magnification = true,
                                 .largeSize = 99.5,
                                 .position = DockAppearance::Position::bottom,
                                 .autohide = false,
                                 .showRecents = true};
        AppearanceRig s(own);
        QVERIFY(s.sheet->magnifiedSizeSlider()->isEnabled());
        QTest::mouseClick(s.sheet->magnificationToggle(), Qt::LeftButton);
        QVERIFY(!s.sheet->magnifiedSizeSlider()->isEnabled());
        // The disabled slider still holds 99.5, a value between whole points.
        QCOMPARE(s.sheet->magnifiedSizeSlider()->value(), 99.5);
        QTest::mouseClick(s.sheet->doneButton(), Qt::LeftButton);
        DockAppearance expected = own;
        expected.magnification = false;
        // Only magnification changes, and largeSize keeps 99.5.
        QCOMPARE(s.draft().appearance(), std::optional<DockAppearance>(expected));
    }

    void copyFromCurrentDock() {
        const DockAppearance own{.isEnabled = false,
                                 .tileSize = 50,
                                 .magnification = false,
                                 .largeSize = 70,
                                 .position = DockAppearance::Position::bottom,
                                 .autohide = false,
                                 .showRecents = true};
        AppearanceRig s(own);
        // Copy replaces every value with live, including isEnabled true, which turns the toggle
        // on.
        QTest::mouseClick(s.sheet->copyButton(), Qt::LeftButton);
        QCOMPARE(s.sheet->value(), live);
        QVERIFY(s.sheet->useSettingsToggle()->isChecked());
        // Magnification is on in live, so the magnified-size slider becomes usable.
        QVERIFY(s.sheet->magnifiedSizeSlider()->isEnabled());
        // Index 0 is live's left position.
        QCOMPARE(s.sheet->positionPicker()->selectedIndex(), 0);
        QTest::mouseClick(s.sheet->doneButton(), Qt::LeftButton);
        QCOMPARE(s.draft().appearance(), std::optional<DockAppearance>(live));
    }

    void cancelStoresNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelStoresNothing() {
        QFETCH(bool, escape);
        AppearanceRig s;
        // Changes are made first, so the test shows that cancelling throws them away.
        QTest::mouseClick(s.sheet->useSettingsToggle(), Qt::LeftButton);
        QTest::mouseClick(s.sheet->autohideToggle(), Qt::LeftButton);
        if (escape) {
            // Escape is delivered through the toggle, which has just been clicked.
            QTest::keyClick(s.sheet->autohideToggle(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(s.sheet->cancelButton(), Qt::LeftButton);
        }
        QVERIFY(!s.sheet->isVisible());
        // The draft had no appearance before and still has none.
        QCOMPARE(s.draft().appearance(), std::nullopt);
    }

    // What a screen reader hears of the two sizes, and what it sets, is in points.
    void sizesAreReadInPoints_data() {
        QTest::addColumn<bool>("magnified");
        QTest::addColumn<double>("shown");
        // The values the draft holds, expected back in points from the screen reader.
        QTest::newRow("Size") << false << 40.0;
        QTest::newRow("Magnified size") << true << 64.5;
    }

    void sizesAreReadInPoints() {
        QFETCH(bool, magnified);
        QFETCH(double, shown);
        const DockAppearance own{.isEnabled = true,
                                 .tileSize = 40,
                                 .magnification = true,
                                 .largeSize = 64.5,
                                 .position = DockAppearance::Position::bottom,
                                 .autohide = false,
                                 .showRecents = false};
        AppearanceRig s(own);
        AppearanceSlider *slider =
            magnified ? s.sheet->magnifiedSizeSlider() : s.sheet->sizeSlider();
        // The accessible interface of the inner slider, as a screen reader sees it.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(slider->slider());
        QCOMPARE(reader->role(), QAccessible::Slider);
        QAccessibleValueInterface *value = reader->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), shown);
        // The range runs from 16 to 128 points in steps of 1.
        QCOMPARE(value->minimumValue().toDouble(), 16.0);
        QCOMPARE(value->maximumValue().toDouble(), 128.0);
        QCOMPARE(value->minimumStepSize().toDouble(), 1.0);
        // The value text is the plain number, such as 40 or 64.5.
        QCOMPARE(reader->text(QAccessible::Value), QString::number(shown));

        // Set by the screen reader as the person would drag it.
        value->setCurrentValue(72.0);
        QTest::mouseClick(s.sheet->doneButton(), Qt::LeftButton);
        DockAppearance expected = own;
        (magnified ? expected.largeSize : expected.tileSize) = 72;
        QCOMPARE(s.draft().appearance(), std::optional<DockAppearance>(expected));
    }

    void positionsAreOneChoiceOfAGroup() {
        AppearanceRig s;
        QTest::mouseClick(s.sheet->useSettingsToggle(), Qt::LeftButton);
        // Collects the names of the checked segments among the three. A segment that is not a
        // radio button turns the result into a marker list, so the comparison fails with a
        // readable value.
        const auto checkedNames = [&s] {
            QStringList checked;
            for (int index = 0; index < 3; ++index) {
                QAccessibleInterface *reader =
                    QAccessible::queryAccessibleInterface(s.sheet->positionPicker()->button(index));
                if (reader->role() != QAccessible::RadioButton) {
                    return QStringList{QStringLiteral("not a radio button")};
                }
                if (reader->state().checked) {
                    checked << reader->text(QAccessible::Name);
                }
            }
            return checked;
        };
        // Left is the only checked segment at first, matching live's position.
        QCOMPARE(checkedNames(), QStringList{QStringLiteral("Left")});
        QTest::mouseClick(s.sheet->positionPicker()->button(2), Qt::LeftButton);
        QCOMPARE(checkedNames(), QStringList{QStringLiteral("Right")});
        // The sheet's value follows the click.
        QCOMPARE(s.sheet->value().position, DockAppearance::Position::right);
    }

    // The chosen position is plain in either appearance: its face against the others' at least
    // 3:1, as for any control's boundary.
    void theChosenPositionStandsOut_data() {
        QTest::addColumn<platform::ColorScheme>("scheme");
        QTest::newRow("light") << platform::ColorScheme::light;
        QTest::newRow("dark") << platform::ColorScheme::dark;
    }

    void theChosenPositionStandsOut() {
        QFETCH(platform::ColorScheme, scheme);
        // A fake desktop is attached to the style environment for this test's scope, and the
        // scheme is set before the rig builds the sheet.
        fakes::FakeAccessibilitySettings desktop;
        const StyleEnvironment::Attachment attached(&desktop, nullptr);
        desktop.setColorScheme(scheme);
        AppearanceRig s;
        QTest::mouseClick(s.sheet->useSettingsToggle(), Qt::LeftButton);
        // Segment 1 is chosen, so segment 0 serves as an unchosen neighbour for the comparison.
        QTest::mouseClick(s.sheet->positionPicker()->button(1), Qt::LeftButton);
        const auto face = [](QAbstractButton *segment) {
            // Off the words, inside the frame.
            const QImage image = segment->grab().toImage();
            // The pixel is sampled one eighth of the way across and one quarter of the way down.
            return image.pixelColor(image.width() / 8, image.height() / 4);
        };
        const QColor chosen = face(s.sheet->positionPicker()->button(1));
        const QColor other = face(s.sheet->positionPicker()->button(0));
        // On failure, the message names both colours in hex.
        QVERIFY2(contrast(chosen, other) >= 3.0,
                 qPrintable(chosen.name() + QStringLiteral(" against ") + other.name()));
    }

    void copyFromCurrentDockKeepsItsPadding() {
        AppearanceRig s;
        QPushButton *copy = s.sheet->copyButton();
        // The width of the label text in the button's own font.
        const int words = copy->fontMetrics().horizontalAdvance(copy->text());
        // The integer half of the spare width is the padding on each side: a 150-wide button with
        // 120 of text has 15 per side.
        QVERIFY2((copy->width() - words) / 2 >= 12,
                 qPrintable(QString::number(copy->width() - words)));
    }

    void theAppearanceSheetSaysWhoseSettings() {
        AppearanceRig s;
        QCOMPARE(s.sheet->accessibleName(), QStringLiteral("Dock Appearance"));
        QCOMPARE(s.sheet->width(), 460);
        // The sheet names the dock it edits, here Work, in curly quotes.
        const QString expected = QStringLiteral("\u201CWork\u201D can carry its own Dock "
                                                "settings. When this is off, Moorvane does not "
                                                "change them.");
        bool found = false;
        const QList<StyledLabel *> labels = s.sheet->findChildren<StyledLabel *>();
        for (const StyledLabel *label : labels) {
            // Any StyledLabel may carry the sentence; once a match is found, found stays true for
            // the rest of the loop.
            found = found || label->text() == expected;
        }
        QVERIFY(found);
        QCOMPARE(s.sheet->positionPicker()->accessibleName(), QStringLiteral("Position on screen"));
        QCOMPARE(s.sheet->sizeSlider()->slider()->accessibleName(), QStringLiteral("Size"));
        // A dialog's default button takes Return, which is why Return acts as Done.
        QVERIFY(s.sheet->doneButton()->isDefault());
    }
};

MOORVANE_TEST_MAIN(EditorSheetsTest)
#include "tst_editor_sheets.moc"
