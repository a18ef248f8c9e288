/*
 * Drives the quit alert, the open-target alert and the file-or-folder dialog through their real
 * modal dialogs, and checks what each one shows and what answer it passes back. Each test starts a
 * ModalDriver for a dialog type before the question is asked. The driver's callback inspects that
 * dialog and answers it. Then quitAnswer, openAnswer or fileDialogAnswer runs the event loop until
 * the dialog's result callback fires. ScriptedChooser stands in for the file dialog that the
 * open-target alert would otherwise open; it counts its calls and keeps the parent it was given.
 * Each test ends by checking the driver's seen() and leftOpen().
 */
#include "core/store/StoreMessages.h"
#include "support/ModalDriver.h"
#include "support/TestRegistry.h"
#include "ui/dialogs/OpenTargetAlert.h"
#include "ui/dialogs/WidgetSwitchDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace moorvane;
using Answer = SwitchDialogs::OpenTargetAnswer;
using Choice = Answer::Choice;

// Choice is a column type in openTargetAlertAnswers_data, which requires it to be registered as a
// metatype.
Q_DECLARE_METATYPE(Choice)

namespace {

const QString quitText = QStringLiteral("Quit apps that are not in this dock?");
const QString quitDetails = QStringLiteral(
    "When you use this dock, Moorvane asks the other apps to quit. Apps can ask you to save "
    "first, and Moorvane never forces them to close. Finder and Moorvane are never quit. Apps "
    "in Always Keep Open are kept.");
const QString openText = QStringLiteral("Open a web address with this app?");
const QString openDetails =
    QStringLiteral("Type a web address, or choose a file or folder instead.");
const QString turnOn = QStringLiteral("Turn On");
const QString cancel = QStringLiteral("Cancel");
const QString useAddress = QStringLiteral("Use Address");
// The label ends in a single ellipsis character, not three dots.
const QString chooseFileOrFolder = QStringLiteral("Choose File or Folder\u2026");

// The labels as the user reads them, left to right.
QStringList buttonLabels(const QMessageBox &box) {
    // Sorted by x position inside the box, so the list follows the on-screen order rather than the
    // order buttons() returns.
    QList<QAbstractButton *> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(), [&box](QAbstractButton *a, QAbstractButton *b) {
        return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
    });
    QStringList labels;
    for (const QAbstractButton *button : buttons)
        labels.append(button->text());
    return labels;
}

// Returns the first button whose text matches exactly, or null when there is none.
QAbstractButton *buttonLabelled(const QMessageBox &box, const QString &label) {
    const QList<QAbstractButton *> buttons = box.buttons();
    const auto found = std::find_if(buttons.begin(), buttons.end(),
                                    [&label](QAbstractButton *b) { return b->text() == label; });
    return found == buttons.end() ? nullptr : *found;
}

// Keys go to the focused child when there is one, so Return and Escape reach the box as they would
// from the user, and typed text reaches the address field.
QWidget *keyTarget(QWidget &dialog) {
    return dialog.focusWidget() ? dialog.focusWidget() : &dialog;
}

// Clicks the button with that label, or presses the key when no label is given.
void press(QMessageBox &box, const QString &label, int key) {
    // The data rows pair an empty label with a key and a label with key 0, so exactly one of the
    // two actions happens.
    if (label.isEmpty()) {
        QTest::keyClick(keyTarget(box), static_cast<Qt::Key>(key));
        return;
    }
    QAbstractButton *button = buttonLabelled(box, label);
    // If the button is missing, QVERIFY2 fails the test naming the label and returns before any
    // click on null.
    QVERIFY2(button, qPrintable(label));
    button->click();
}

// The first line edit in the box, which is the open-target alert's address field.
QLineEdit *addressField(const QMessageBox &box) {
    return box.findChild<QLineEdit *>();
}

// Stands in for the file dialog: answers as scripted and records how it was asked.
struct ScriptedChooser {
    // Handed to the callback as it stands. nullopt plays a user who picks nothing.
    std::optional<QString> answer;
    int calls = 0;
    QWidget *parent = nullptr;

    // The lambda captures this, so the ScriptedChooser must outlive every WidgetSwitchDialogs
    // holding the function. It answers at once, inside the call.
    OpenTargetAlert::FileOrFolderChooser function() {
        return [this](QWidget *given, const OpenTargetAlert::FileOrFolderChosen &chosen) {
            ++calls;
            parent = given;
            chosen(answer);
        };
    }
};

// Puts the question and waits, with the event loop running, for its answer: none when it never
// came.
std::optional<bool> quitAnswer(WidgetSwitchDialogs &dialogs) {
    // Shared ownership keeps the callback's target alive if the callback fires after this function
    // has returned on a timeout.
    auto answer = std::make_shared<std::optional<bool>>();
    dialogs.askToQuitOthers([answer](bool turnedOn) { *answer = turnedOn; });
    // qWaitFor runs the event loop until the answer arrives or its default timeout passes. A
    // timeout returns nullopt, so the caller's comparison fails instead of hanging.
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); })) {
        return std::nullopt;
    }
    return *answer;
}

std::optional<Answer> openAnswer(WidgetSwitchDialogs &dialogs) {
    auto answer = std::make_shared<std::optional<Answer>>();
    dialogs.askForOpenTarget([answer](const Answer &given) { *answer = given; });
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); })) {
        return std::nullopt;
    }
    return *answer;
}

// The outer optional is empty when no answer came. The inner one is empty when the dialog gave no
// path.
std::optional<std::optional<QString>> fileDialogAnswer() {
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    // A null parent, so the dialog stands alone.
    OpenTargetAlert::chooseWithFileDialog(
        nullptr, [answer](const std::optional<QString> &path) { *answer = path; });
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); })) {
        return std::nullopt;
    }
    return *answer;
}

} // namespace

class TestSwitchDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quitAlertShowsItsQuestion();
    void quitAlertAnswers_data();
    void quitAlertAnswers();

    void openTargetAlertShowsItsQuestion();
    void openTargetAlertAnswers_data();
    void openTargetAlertAnswers();

    void alertsFollowTheirParentWhileItLives();

    void fileDialogChoosesFileOrFolder_data();
    void fileDialogChoosesFileOrFolder();
    void fileDialogRefusesMissingName();
};

void TestSwitchDialogs::quitAlertShowsItsQuestion() {
    WidgetSwitchDialogs dialogs;
    ModalDriver driver;
    // The callback runs once the box is open. Clicking the escape button must answer false.
    driver.start<QMessageBox>([](QMessageBox &box) {
        QCOMPARE(box.text(), quitText);
        QCOMPARE(box.informativeText(), quitDetails);
        QCOMPARE(box.icon(), QMessageBox::Question);
        QCOMPARE(buttonLabels(box), QStringList({turnOn, cancel}));
        QCOMPARE(box.defaultButton(), buttonLabelled(box, turnOn));
        QCOMPARE(box.escapeButton(), buttonLabelled(box, cancel));
        QVERIFY(box.isModal());
        box.escapeButton()->click();
    });
    // Cancel answers false rather than no answer at all.
    QCOMPARE(quitAnswer(dialogs), std::optional<bool>(false));
    QVERIFY(driver.seen());
    QVERIFY(!driver.leftOpen());
}

void TestSwitchDialogs::quitAlertAnswers_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("turnedOn");

    QTest::newRow("Turn On") << turnOn << 0 << true;
    QTest::newRow("Cancel") << cancel << 0 << false;
    QTest::newRow("Return picks Turn On") << QString() << int(Qt::Key_Return) << true;
    QTest::newRow("Escape cancels") << QString() << int(Qt::Key_Escape) << false;
}

void TestSwitchDialogs::quitAlertAnswers() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, turnedOn);

    WidgetSwitchDialogs dialogs;
    ModalDriver driver;
    // press either clicks the row's button or sends its key. Both Return and Turn On must give
    // true.
    driver.start<QMessageBox>([&](QMessageBox &box) { press(box, button, key); });
    QCOMPARE(quitAnswer(dialogs), std::optional<bool>(turnedOn));
    QVERIFY(driver.seen());
    QVERIFY(!driver.leftOpen());
}

void TestSwitchDialogs::openTargetAlertShowsItsQuestion() {
    ScriptedChooser chooser;
    // The chooser is never called in this test; it is only there to build the dialogs.
    WidgetSwitchDialogs dialogs(nullptr, chooser.function());
    ModalDriver driver;
    driver.start<QMessageBox>([](QMessageBox &box) {
        QCOMPARE(box.text(), openText);
        QCOMPARE(box.informativeText(), openDetails);
        QCOMPARE(buttonLabels(box), QStringList({useAddress, chooseFileOrFolder, cancel}));
        QCOMPARE(box.defaultButton(), buttonLabelled(box, useAddress));
        QCOMPARE(box.escapeButton(), buttonLabelled(box, cancel));
        QVERIFY(box.isModal());

        QLineEdit *field = addressField(box);
        QVERIFY(field);
        QCOMPARE(field->placeholderText(), QStringLiteral("https://example.com"));
        // Checking both the literal and StoreMessages::exampleWebAddress pins the shared constant
        // itself.
        QCOMPARE(field->placeholderText(), StoreMessages::exampleWebAddress);
        QCOMPARE(field->accessibleName(), QStringLiteral("Web address"));
        QCOMPARE(field->size(), QSize(300, 24));
        QVERIFY(field->text().isEmpty());
        // The address field starts with focus, so typing goes straight into it.
        QCOMPARE(box.focusWidget(), field);

        // The field sits inside the alert, under the texts and above the buttons.
        const QRect fieldArea(field->mapTo(&box, QPoint()), field->size());
        QVERIFY(field->isVisible());
        // The whole field rectangle lies inside the box.
        QVERIFY(box.rect().contains(fieldArea));
        const QLabel *details = nullptr;
        // Finds the details label by its text, since the box holds several labels.
        for (const QLabel *label : box.findChildren<QLabel *>()) {
            if (label->text() == openDetails)
                details = label;
        }
        QVERIFY(details);
        // The bottom edge of the details label is at or above the field's top.
        QVERIFY(details->mapTo(&box, QPoint(0, details->height())).y() <= fieldArea.top());
        const QAbstractButton *first = box.buttons().constFirst();
        // The field ends above the top of the first listed button.
        QVERIFY(fieldArea.bottom() < first->mapTo(&box, QPoint()).y());

        box.escapeButton()->click();
    });
    // The fallback is Choice::address, so a missing answer fails the comparison against cancelled.
    QCOMPARE(openAnswer(dialogs)
                 .value_or(Answer{Choice::address, QStringLiteral("never answered")})
                 .choice,
             Choice::cancelled);
    QVERIFY(driver.seen());
    QVERIFY(!driver.leftOpen());
}

void TestSwitchDialogs::openTargetAlertAnswers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chooserCalls");

    const QString address = QStringLiteral("https://example.org/a?b=c");
    const QString untrimmed = QStringLiteral("  example.org/docs ");
    // A path with spaces and accented letters has to come back unchanged.
    const QString path = QStringLiteral("/Users/me/Documents/Plan \u00e9t\u00e9.key");
    const std::optional<QString> none;

    // A typed address with Use Address comes back exactly as typed, and the chooser is not called.
    QTest::newRow("Use Address") << address << useAddress << 0 << none << Choice::address << address
                                 << 0;
    QTest::newRow("Use Address keeps text untrimmed")
        << untrimmed << useAddress << 0 << none << Choice::address << untrimmed << 0;
    QTest::newRow("Use Address with nothing typed")
        << QString() << useAddress << 0 << none << Choice::address << QString() << 0;
    QTest::newRow("Return uses the address")
        << address << QString() << int(Qt::Key_Return) << none << Choice::address << address << 0;
    // With a scripted path the answer is fileOrFolder carrying that path, after one chooser call.
    QTest::newRow("chooser gives a path")
        << address << chooseFileOrFolder << 0 << std::optional<QString>(path)
        << Choice::fileOrFolder << path << 1;
    // When the chooser gives nothing the answer is cancelled with empty text, even though an
    // address had been typed.
    QTest::newRow("chooser gives nothing")
        << address << chooseFileOrFolder << 0 << none << Choice::cancelled << QString() << 1;
    QTest::newRow("Cancel") << address << cancel << 0 << none << Choice::cancelled << QString()
                            << 0;
    QTest::newRow("Escape cancels") << address << QString() << int(Qt::Key_Escape) << none
                                    << Choice::cancelled << QString() << 0;
}

void TestSwitchDialogs::openTargetAlertAnswers() {
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(std::optional<QString>, chosen);
    QFETCH(Choice, choice);
    QFETCH(QString, text);
    QFETCH(int, chooserCalls);

    // Aggregate initialisation sets only the scripted answer; calls and parent start at their
    // defaults.
    ScriptedChooser chooser{chosen};
    WidgetSwitchDialogs dialogs(nullptr, chooser.function());
    ModalDriver driver;
    driver.start<QMessageBox>([&](QMessageBox &box) {
        QTest::keyClicks(keyTarget(box), typed);
        // Checks the text landed in the address field before any button is pressed.
        QCOMPARE(addressField(box)->text(), typed);
        press(box, button, key);
        // The file chooser comes after the alert, never on top of it.
        QCOMPARE(chooser.calls, 0);
    });
    const Answer answer =
        openAnswer(dialogs).value_or(Answer{Choice::address, QStringLiteral("never answered")});
    QVERIFY(driver.seen());
    QVERIFY(!driver.leftOpen());
    QCOMPARE(answer.choice, choice);
    QCOMPARE(answer.text, text);
    QCOMPARE(chooser.calls, chooserCalls);
}

void TestSwitchDialogs::alertsFollowTheirParentWhileItLives() {
    auto window = std::make_unique<QWidget>();
    // The scripted answer "/Applications" makes the open alert answer fileOrFolder.
    ScriptedChooser chooser{QStringLiteral("/Applications")};
    WidgetSwitchDialogs dialogs(window.get(), chooser.function());

    QWidget *quitParent = nullptr;
    ModalDriver quitDriver;
    quitDriver.start<QMessageBox>([&](QMessageBox &box) {
        quitParent = box.parentWidget();
        box.escapeButton()->click();
    });
    // Checks only that an answer came, not whether it was true.
    QVERIFY(quitAnswer(dialogs));
    QCOMPARE(quitParent, window.get());

    QWidget *openParent = nullptr;
    ModalDriver openDriver;
    openDriver.start<QMessageBox>([&](QMessageBox &box) {
        openParent = box.parentWidget();
        buttonLabelled(box, chooseFileOrFolder)->click();
    });
    QCOMPARE(openAnswer(dialogs)
                 .value_or(Answer{Choice::address, QStringLiteral("never answered")})
                 .choice,
             Choice::fileOrFolder);
    QCOMPARE(openParent, window.get());
    // The chooser receives the same parent window as the alerts.
    QCOMPARE(chooser.parent, window.get());

    // The window may close while the dialogs live on; the alerts then stand alone.
    window.reset();
    // Pre-set to a non-null pointer, so the later comparison with nullptr proves the callback
    // overwrote it.
    quitParent = openParent;
    ModalDriver orphanDriver;
    orphanDriver.start<QMessageBox>([&](QMessageBox &box) {
        quitParent = box.parentWidget();
        box.escapeButton()->click();
    });
    QVERIFY(quitAnswer(dialogs));
    QVERIFY(orphanDriver.seen());
    // Once the window is gone, the alert is shown with no parent.
    QCOMPARE(quitParent, nullptr);
}

void TestSwitchDialogs::fileDialogChoosesFileOrFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isFolder");

    QTest::newRow("file") << QStringLiteral("Notes.txt") << false;
    QTest::newRow("folder") << QStringLiteral("Projects") << true;
}

void TestSwitchDialogs::fileDialogChoosesFileOrFolder() {
    QFETCH(QString, name);
    QFETCH(bool, isFolder);

    // The temporary directory and everything in it is removed when home is destroyed.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString path = home.filePath(name);
    if (isFolder) {
        QVERIFY(QDir(home.path()).mkdir(name));
    } else {
        // Opening for writing creates an empty file, which is closed when file goes out of scope.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    ModalDriver driver;
    driver.start<QFileDialog>([&](QFileDialog &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose what this app opens"));
        // Requires the widget-based dialog, whose button box findChild reaches below.
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(dialog.isModal());
        // Selecting the path then clicking Open plays the user choosing that entry; the row
        // decides whether it is a file or a folder.
        dialog.selectFile(path);
        QPushButton *open = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
        QVERIFY(open);
        QVERIFY(open->isEnabled());
        open->click();
    });
    const std::optional<std::optional<QString>> chosen = fileDialogAnswer();
    QVERIFY(driver.seen());
    QVERIFY(!driver.leftOpen());
    // An answer came, and it carries the exact path.
    QCOMPARE(chosen, std::optional<std::optional<QString>>(path));
}

void TestSwitchDialogs::fileDialogRefusesMissingName() {
    QTemporaryDir home;
    QVERIFY(home.isValid());

    ModalDriver driver;
    driver.start<QFileDialog>([&](QFileDialog &dialog) {
        dialog.selectFile(home.filePath(QStringLiteral("Missing.txt")));
        QPushButton *open = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
        QVERIFY(open);
        open->click();
        // Clicking Open on a name that does not exist must leave the dialog open.
        QVERIFY2(dialog.isVisible(), "a name that does not exist must not be chosen");
        // Rejecting closes the dialog with no path.
        dialog.reject();
    });
    // An answer came, and its inner optional is empty.
    QCOMPARE(fileDialogAnswer(), std::make_optional(std::optional<QString>()));
    QVERIFY(driver.seen());
    QVERIFY(!driver.leftOpen());
}

MOORVANE_TEST_MAIN(TestSwitchDialogs)
#include "tst_switch_dialogs.moc"
