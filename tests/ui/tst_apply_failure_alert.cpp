#include "support/TestRegistry.h"
#include "ui/dialogs/ApplyFailureAlert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace moorvane;

namespace {

const QString failureText = QStringLiteral("Moorvane could not apply this dock");

} // namespace

class TestApplyFailureAlert : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheDescription();
    void opensWithoutWaitingAndIsDismissed_data();
    void opensWithoutWaitingAndIsDismissed();
    void aBackgroundFailureDoesNotWait();
    void aFailureTheUserAskedForGetsAnAlertOfItsOwn();
    void aSwitchNotRecordedIsNoFailureToApply();
};

void TestApplyFailureAlert::showsTheDescription() {
    // Application names come from the user's disk: markup in them is text.
    const QString description =
        QStringLiteral("\u201C<b>Notes</b>\u201D could not be found. Choose it again.");
    ApplyFailureAlert alert;
    alert.presentApplyFailure(description, true);
    QMessageBox *box = alert.openAlert();
    QVERIFY(box);
    QCOMPARE(box->text(), failureText);
    QCOMPARE(box->informativeText(), description);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QVERIFY(box->isModal());
    QCOMPARE(box->buttons().size(), 1);
    QAbstractButton *ok = box->buttons().constFirst();
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(box->defaultButton(), ok);

    const QLabel *details = nullptr;
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        if (label->text() == description)
            details = label;
    }
    QVERIFY(details);
    QCOMPARE(details->textFormat(), Qt::PlainText);
}

void TestApplyFailureAlert::opensWithoutWaitingAndIsDismissed_data() {
    QTest::addColumn<int>("key");

    QTest::newRow("OK") << 0;
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// The person who asked reads the alert in front of the window, yet nothing waits for the click:
// the event loop that draws every window goes on.
void TestApplyFailureAlert::opensWithoutWaitingAndIsDismissed() {
    QFETCH(int, key);

    ApplyFailureAlert alert;
    alert.presentApplyFailure(QStringLiteral("The Dock did not restart."), true);
    const QPointer<QMessageBox> box = alert.openAlert();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);

    if (key == 0) {
        box->buttons().constFirst()->click();
    } else {
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(),
                        static_cast<Qt::Key>(key));
    }
    // Closed and gone, so that a later failure opens an alert of its own.
    QTRY_VERIFY(!box);
    QVERIFY(!alert.openAlert());
}

// A switch from a shortcut or an automation ends at once; the alert stays up, and a second
// failure updates it instead of stacking another.
void TestApplyFailureAlert::aBackgroundFailureDoesNotWait() {
    ApplyFailureAlert alert;
    QVERIFY(!alert.openAlert());

    alert.presentApplyFailure(QStringLiteral("The Dock did not restart."), false);
    QMessageBox *box = alert.openAlert();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->text(), failureText);
    QCOMPARE(box->informativeText(), QStringLiteral("The Dock did not restart."));

    alert.presentApplyFailure(QStringLiteral("\u201C<b>Notes</b>\u201D could not be found."),
                              false);
    QCOMPARE(alert.openAlert(), box);
    QCOMPARE(box->informativeText(),
             QStringLiteral("\u201C<b>Notes</b>\u201D could not be found."));
    const QPointer<QMessageBox> dismissed = box;
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    QTRY_VERIFY(!dismissed);

    alert.presentApplyFailure(QStringLiteral("Again."), false);
    QVERIFY(alert.openAlert());
    QVERIFY(alert.openAlert()->isVisible());
    QCOMPARE(alert.openAlert()->informativeText(), QStringLiteral("Again."));
}

// A failure the person asked for in a window never rewrites an alert they may be reading, nor
// is rewritten by a background one: each gets its own, modal over the application.
void TestApplyFailureAlert::aFailureTheUserAskedForGetsAnAlertOfItsOwn() {
    ApplyFailureAlert alert;
    alert.presentApplyFailure(QStringLiteral("From a shortcut."), false);
    const QPointer<QMessageBox> background = alert.openAlert();
    QVERIFY(background);

    alert.presentApplyFailure(QStringLiteral("From the menu."), true);
    const QPointer<QMessageBox> asked = alert.openAlert();
    QVERIFY(asked);
    QVERIFY(asked != background);
    QVERIFY(asked->isModal());
    QCOMPARE(asked->informativeText(), QStringLiteral("From the menu."));
    QVERIFY(background->isVisible());
    QCOMPARE(background->informativeText(), QStringLiteral("From a shortcut."));

    alert.presentApplyFailure(QStringLiteral("From a display."), false);
    QVERIFY(alert.openAlert() != asked);
    QVERIFY(!alert.openAlert()->isModal());
    QCOMPARE(asked->informativeText(), QStringLiteral("From the menu."));
    QVERIFY(asked->isVisible());
    delete background.data();
    delete asked.data();
}

// The Dock changed: the headline must not say that the dock could not be applied, and an
// alert still open from the background takes the headline of what it now says.
void TestApplyFailureAlert::aSwitchNotRecordedIsNoFailureToApply() {
    const QString unrecorded = QStringLiteral("The Dock now shows \u201CWork\u201D, but Moorvane "
                                              "could not save your docks.");
    ApplyFailureAlert alert;
    alert.presentApplyFailure(QStringLiteral("The Dock did not restart."), false);
    const QPointer<QMessageBox> box = alert.openAlert();
    QVERIFY(box);

    alert.presentUnrecordedSwitch(unrecorded, false);

    QCOMPARE(alert.openAlert(), box.data());
    QCOMPARE(box->text(), QStringLiteral("Moorvane could not save this switch"));
    QCOMPARE(box->informativeText(), unrecorded);
    QCOMPARE(box->icon(), QMessageBox::Warning);

    alert.presentApplyFailure(QStringLiteral("The Dock did not restart."), false);
    QCOMPARE(box->text(), failureText);
    delete box.data();
}

MOORVANE_TEST_MAIN(TestApplyFailureAlert)
#include "tst_apply_failure_alert.moc"
