// Which dock the composition root drives on which desktop: the simulated Mac when its file is
// named, the GNOME dash where the Shell runs and its settings are installed, none elsewhere;
// Plank where it runs or the user has its settings, the person's choice where GNOME's dock and
// Plank both are; and a forced choice whatever the desktop.

#include "services/DockDetection.h"
#include "support/TestRegistry.h"

#include <QTest>

using moorvane::DockDetection;
using Kind = DockDetection::Kind;

// Both tables build one Environment and pass it to the static DockDetection::choose(), so each row
// fully describes a desktop; the expected Kind is carried and compared as an int.
class DockDetectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choose_data();
    void choose();
    void choosesPlank_data();
    void choosesPlank();
};

void DockDetectionTest::choose_data() {
    QTest::addColumn<QString>("forced");
    QTest::addColumn<bool>("macNamed");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("shellOnBus");
    QTest::addColumn<bool>("shellSettings");
    QTest::addColumn<bool>("macPresent");
    QTest::addColumn<int>("kind");

    // A null QString: in the first column it means nothing is forced.
    const QString none;
    // The desktop name alone selects GNOME here: the Shell is not on the bus, but its settings are
    // installed.
    QTest::newRow("GNOME") << none << false << "GNOME" << false << true << false
                           << int(Kind::gnome);
    QTest::newRow("Ubuntu's session")
        << none << false << "ubuntu:GNOME" << false << true << false << int(Kind::gnome);
    // Ubuntu's own name counts as GNOME even with no GNOME entry beside it.
    QTest::newRow("Ubuntu, named alone")
        << none << false << "ubuntu" << false << true << false << int(Kind::gnome);
    // A colon-separated list matches on its GNOME entry, whatever comes before it.
    QTest::newRow("GNOME Classic")
        << none << false << "GNOME-Classic:GNOME" << false << true << false << int(Kind::gnome);
    // With no desktop named, the Shell answering on the bus is enough, as long as its settings are
    // installed.
    QTest::newRow("the Shell on the bus, desktop unnamed")
        << none << false << QString() << true << true << false << int(Kind::gnome);
    // The settings are required too: with the Shell running and GNOME named, their absence gives
    // no dock.
    QTest::newRow("GNOME without the Shell's settings")
        << none << false << "GNOME" << true << false << false << int(Kind::none);
    // The reverse also holds: installed GNOME schemas on another desktop choose nothing.
    QTest::newRow("KDE with GNOME's schemas installed")
        << none << false << "KDE" << false << true << false << int(Kind::none);
    // The name must hold GNOME as an entry; merely containing the letters is not enough.
    QTest::newRow("a name that only contains GNOME")
        << none << false << "NotGNOMEish" << false << true << false << int(Kind::none);
    QTest::newRow("nothing known")
        << none << false << QString() << false << false << false << int(Kind::none);
    // Naming the Mac's file outranks a fully detected GNOME desktop.
    QTest::newRow("the Mac's file named, on GNOME")
        << none << true << "GNOME" << true << true << false << int(Kind::mac);
    QTest::newRow("the Mac's file named, no desktop")
        << none << true << QString() << false << false << false << int(Kind::mac);
    // The Mac's file where it lies by default decides only where nothing else does.
    QTest::newRow("the Mac's file in its place, no desktop")
        << none << false << QString() << false << false << true << int(Kind::mac);
    // GNOME is detected here, so the file found in its default place loses, unlike a file that is
    // named.
    QTest::newRow("the Mac's file in its place, on GNOME")
        << none << false << "GNOME" << false << true << true << int(Kind::gnome);
    // A forced dock outranks even a named Mac file, and needs no sign of its desktop: nothing here
    // marks GNOME.
    QTest::newRow("forced GNOME over the Mac's file")
        << "gnome" << true << QString() << false << false << false << int(Kind::gnome);
    // The forced name is matched despite surrounding spaces and capitals.
    QTest::newRow("forced Mac on GNOME")
        << " MAC " << false << "GNOME" << true << true << false << int(Kind::mac);
    // An unknown forced name gives no dock, rather than falling back to the Mac file or GNOME that
    // the other columns offer.
    QTest::newRow("forced, unknown dock")
        << "latte" << true << "GNOME" << true << true << false << int(Kind::none);
}

void DockDetectionTest::choose() {
    QFETCH(QString, forced);
    QFETCH(bool, macNamed);
    QFETCH(QString, desktop);
    QFETCH(bool, shellOnBus);
    QFETCH(bool, shellSettings);
    QFETCH(bool, macPresent);
    QFETCH(int, kind);
    // Aggregate initialisation: the values must follow the order of Environment's first six
    // members, which is also the order the columns were declared.
    const DockDetection::Environment environment{forced,     macNamed,      desktop,
                                                 shellOnBus, shellSettings, macPresent};
    QCOMPARE(int(DockDetection::choose(environment)), kind);
}

// These rows always have GNOME's settings installed and never name a Mac file, so GNOME turns on
// the desktop column alone; offersChoice tells whether the person may pick between the two docks.
void DockDetectionTest::choosesPlank_data() {
    QTest::addColumn<QString>("forced");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("plankOnBus");
    QTest::addColumn<bool>("plankSettings");
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<bool>("offersChoice");
    QTest::addColumn<int>("kind");

    const QString none;
    QTest::newRow("Plank running, no other dock")
        << none << "XFCE" << true << false << none << false << int(Kind::plank);
    QTest::newRow("Plank's settings, Plank not running")
        << none << QString() << false << true << none << false << int(Kind::plank);
    // Both docks are present and nothing is preferred: GNOME is chosen, and the choice is still
    // offered.
    QTest::newRow("GNOME and Plank: GNOME unless Plank is chosen")
        << none << "GNOME" << true << true << none << true << int(Kind::gnome);
    QTest::newRow("GNOME and Plank, GNOME chosen")
        << none << "GNOME" << true << false << "gnome" << true << int(Kind::gnome);
    // The preference for Plank takes effect because one of Plank's signs, its settings, is
    // present.
    QTest::newRow("GNOME and Plank, Plank chosen")
        << none << "GNOME" << false << true << "plank" << true << int(Kind::plank);
    // With neither Plank sign, the preference is ignored and no choice is offered.
    QTest::newRow("Plank chosen, but not on this desktop")
        << none << "GNOME" << false << false << "plank" << false << int(Kind::gnome);
    QTest::newRow("forced Plank on GNOME")
        << "plank"
        << "GNOME" << false << false << none << false << int(Kind::plank);
    // Forcing removes the choice, even where both docks are present and Plank is preferred.
    QTest::newRow("forced GNOME over a chosen Plank")
        << "gnome"
        << "GNOME" << true << true << "plank" << false << int(Kind::gnome);
}

void DockDetectionTest::choosesPlank() {
    QFETCH(QString, forced);
    QFETCH(QString, desktop);
    QFETCH(bool, plankOnBus);
    QFETCH(bool, plankSettings);
    QFETCH(QString, preferred);
    QFETCH(bool, offersChoice);
    QFETCH(int, kind);
    // Default-constructed, so every field not set below keeps Environment's default.
    DockDetection::Environment environment;
    environment.forced = forced;
    environment.currentDesktop = desktop;
    // Set for every row, so whether GNOME is available depends only on the desktop column.
    environment.shellSettings = true;
    environment.plankOnBus = plankOnBus;
    environment.plankSettings = plankSettings;
    environment.preferred = preferred;
    QCOMPARE(int(DockDetection::choose(environment)), kind);
    QCOMPARE(DockDetection::offersChoice(environment), offersChoice);
}

MOORVANE_TEST_APPLESS_MAIN(DockDetectionTest)
#include "tst_dock_detection.moc"
