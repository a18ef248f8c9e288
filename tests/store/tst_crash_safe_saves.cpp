// A save cut short at any moment: a process changing the library (new docks, edits, imports,
// switches) is killed with SIGKILL at random moments, up to a thousand times over one support
// folder.
// Each time, library.json must decode and be a state the store saved, or the one it was
// saving; every backup must be a whole file; and what a save cut short leaves behind must not
// pile up.

#include "core/json/LibraryCodec.h"
#include "core/store/SupportFolder.h"
#include "plist/PlistValue.h"
#include "support/FileContents.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace moorvane;
using moorvane::testing::readFile;

namespace {

// The kills run for a set time rather than a set number: under the sanitizers, or on a busy
// machine, each is several times slower, and the test must end well inside every watchdog. The
// fewest still make kills during saves a certainty, which is the point.
constexpr int mostKills = 1000;
constexpr int fewestKills = 200;
constexpr qint64 killingTimeMs = 20'000;

// What the churning processes wrote to their journal so far: the hashes of the states they
// saved, and whether the last one was killed while saving.
class Journal {
public:
    explicit Journal(const QString &path)
        : m_file(path) {}

    bool readNew() {
        if (!m_file.isOpen() && m_file.exists() && !m_file.open(QIODevice::ReadOnly)) {
            return false;
        }
        while (!m_file.atEnd()) {
            const QByteArray line = m_file.readLine().trimmed();
            if (line == "saving") {
                m_saving = true;
            } else if (line.startsWith("saved ")) {
                m_saving = false;
                m_last = line.mid(6);
                m_saved.insert(m_last);
            }
        }
        return true;
    }
    bool saving() const { return m_saving; }
    const QByteArray &lastSaved() const { return m_last; }
    bool wasSaved(const QByteArray &hash) const { return m_saved.contains(hash); }
    qsizetype savedStates() const { return m_saved.size(); }

private:
    QFile m_file;
    QSet<QByteArray> m_saved;
    QByteArray m_last;
    bool m_saving = false;
};

// Names a save gives its file before putting it in place.
const QRegularExpression
    unfinishedName(QStringLiteral("^\\.moorvane-unfinished-.*\\.[A-Za-z0-9]{6}$"));

} // namespace

class CrashSafeSavesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aKillAtAnyMomentLeavesASavedState() {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString support = SupportFolder::pathIn(base.path());
        const QString library = support + QLatin1Char('/') + SupportFolder::libraryFileName;
        const QString backups = support + QLatin1Char('/') + SupportFolder::backupsFolderName;
        Journal journal(base.filePath(QStringLiteral("journal")));
        QRandomGenerator random(20261217);

        int duringSave = 0;
        int caughtNewState = 0;
        int mostUnfinished = 0;
        int backupsChecked = 0;
        QElapsedTimer clock;
        clock.start();
        int kill = 0;
        for (; kill < mostKills && (kill < fewestKills || clock.elapsed() < killingTimeMs);
             ++kill) {
            QProcess churn;
            churn.start(
                QStringLiteral(MOORVANE_LIBRARY_CHURN),
                {base.path(), base.filePath(QStringLiteral("journal")), QString::number(kill)});
            QVERIFY(churn.waitForStarted());
            // One kill in five lands in start-up, which saves too; the others in the changes.
            if (random.bounded(5) != 0) {
                QVERIFY(churn.waitForReadyRead());
            }
            QThread::usleep(random.bounded(30'000U));
            churn.kill();
            QVERIFY(churn.waitForFinished());
            QVERIFY2(
                churn.exitStatus() == QProcess::CrashExit,
                qPrintable(
                    QStringLiteral("the churn ended by itself with %1").arg(churn.exitCode())));

            QVERIFY(journal.readNew());
            const QString round = QStringLiteral("after kill %1").arg(kill + 1);
            if (!QFileInfo::exists(library)) {
                // Only before anything was ever saved.
                QVERIFY2(journal.savedStates() == 0, qPrintable(round));
                continue;
            }
            const QByteArray bytes = readFile(library);
            QString error;
            const std::optional<DockLibrary> decoded = LibraryCodec::decodeLibrary(bytes, &error);
            QVERIFY2(decoded && !decoded->profiles.isEmpty(),
                     qPrintable(round + QStringLiteral(": ") + error));
            const QByteArray hash =
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
            if (journal.saving()) {
                ++duringSave;
                // Either the last saved state, or the one being saved, put in place whole.
                if (!journal.wasSaved(hash)) {
                    ++caughtNewState;
                }
            } else {
                QVERIFY2(hash == journal.lastSaved(), qPrintable(round));
            }

            const QFileInfoList entries = QDir(backups).entryInfoList(QDir::Files | QDir::Hidden) +
                                          QDir(support).entryInfoList(QDir::Files | QDir::Hidden);
            int unfinished = 0;
            for (const QFileInfo &entry : entries) {
                const QString name = entry.fileName();
                QVERIFY2(!name.startsWith(QStringLiteral("library.unreadable")),
                         qPrintable(round + QStringLiteral(": ") + name));
                if (unfinishedName.match(name).hasMatch()) {
                    ++unfinished;
                } else if (name.endsWith(QStringLiteral(".plist"))) {
                    ++backupsChecked;
                    const PlistValue backup = PlistValue::fromBytes(readFile(entry.filePath()));
                    QVERIFY2(backup.type() == PlistNode::Type::dictionary,
                             qPrintable(round + QStringLiteral(": ") + name));
                } else if (name.startsWith(QStringLiteral("dock-"))) {
                    ++backupsChecked;
                    QVERIFY2(QJsonDocument::fromJson(readFile(entry.filePath())).isArray(),
                             qPrintable(round + QStringLiteral(": ") + name));
                }
            }
            // The next start removes them: at most what one kill leaves.
            mostUnfinished = std::max(mostUnfinished, unfinished);
            QVERIFY2(unfinished <= 1, qPrintable(round));
        }
        qInfo("%d kills in %.1f s: %d while saving, %d of those caught the new state in "
              "place; %lld states saved; %d backups read whole; at most %d unfinished file "
              "at once",
              kill, double(clock.elapsed()) / 1000.0, duringSave, caughtNewState,
              static_cast<long long>(journal.savedStates()), backupsChecked, mostUnfinished);
        QVERIFY(duringSave > 0);
    }
};

MOORVANE_TEST_GUILESS_MAIN(CrashSafeSavesTest)
#include "tst_crash_safe_saves.moc"
