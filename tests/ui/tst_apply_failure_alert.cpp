#include "support/ModalDriver.h"
#include "support/TestRegistry.h"
#include "ui/ApplyFailureAlert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace moorvane;

namespace {

const QString failureText = QStringLiteral("Moorvane could not apply this dock");

} // namespace

class TestApplyFailureAlert : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheDescription();
    void blocksUntilDismissed_data();
    void blocksUntilDismissed();
    void aBackgroundFailureDoesNotWait();
    void aFailureTheUserAskedForWaitsForThem();
};

void TestApplyFailureAlert::showsTheDescription() {
    // Application names come from the user's disk: markup in them is text.
    const QString description =
        QStringLiteral("\u201C<b>Notes</b>\u201D could not be found. Choose it again.");
    ApplyFailureAlert alert;
    ModalDriver driver;
    driver.start<QMessageBox>([&description](QMessageBox &box) {
        QCOMPARE(box.text(), failureText);
        QCOMPARE(box.informativeText(), description);
        QCOMPARE(box.icon(), QMessageBox::Warning);
        QVERIFY(box.isModal());
        QCOMPARE(box.buttons().size(), 1);
        QAbstractButton *ok = box.buttons().constFirst();
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(box.defaultButton(), ok);

        const QLabel *details = nullptr;
        for (const QLabel *label : box.findChildren<QLabel *>()) {
            if (label->text() == description)
                details = label;
        }
        QVERIFY(details);
        QCOMPARE(details->textFormat(), Qt::PlainText);
        ok->click();
    });
    alert.presentApplyFailure(description);
    QVERIFY(driver.seen());
    QVERIFY(!driver.leftOpen());
}

void TestApplyFailureAlert::blocksUntilDismissed_data() {
    QTest::addColumn<int>("key");

    QTest::newRow("OK") << 0;
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestApplyFailureAlert::blocksUntilDismissed() {
    QFETCH(int, key);

    ApplyFailureAlert alert;
    ModalDriver driver;
    driver.start<QMessageBox>([key](QMessageBox &box) {
        if (key == 0) {
            box.buttons().constFirst()->click();
            return;
        }
        QWidget *target = box.focusWidget() ? box.focusWidget() : &box;
        QTest::keyClick(target, static_cast<Qt::Key>(key));
    });
    alert.presentApplyFailure(QStringLiteral("The Dock did not restart."));
    // Returning before the alert was dismissed would leave this false.
    QVERIFY(driver.seen());
    QVERIFY(!driver.leftOpen());
}

// A switch from a shortcut or an automation ends at once; the alert stays up, and a second
// failure updates it instead of stacking another.
void TestApplyFailureAlert::aBackgroundFailureDoesNotWait() {
    ApplyFailureAlert alert(nullptr, ApplyFailureAlert::Presentation::showAndContinue);
    QVERIFY(!alert.openAlert());

    alert.presentApplyFailure(QStringLiteral("The Dock did not restart."));
    QMessageBox *box = alert.openAlert();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->text(), failureText);
    QCOMPARE(box->informativeText(), QStringLiteral("The Dock did not restart."));

    alert.presentApplyFailure(QStringLiteral("\u201C<b>Notes</b>\u201D could not be found."));
    QCOMPARE(alert.openAlert(), box);
    QCOMPARE(box->informativeText(),
             QStringLiteral("\u201C<b>Notes</b>\u201D could not be found."));
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    QTRY_VERIFY(!box->isVisible());

    alert.presentApplyFailure(QStringLiteral("Again."));
    QCOMPARE(alert.openAlert(), box);
    QVERIFY(box->isVisible());
}

// The menu and the windows apply under a modal scope: their failure waits for a click even
// though background switches share the alert; once the scope ends, they no longer wait.
void TestApplyFailureAlert::aFailureTheUserAskedForWaitsForThem() {
    ApplyFailureAlert alert(nullptr, ApplyFailureAlert::Presentation::showAndContinue);
    {
        const ApplyFailureAlert::ModalScope menuApply(&alert);
        const ApplyFailureAlert::ModalScope nested(&alert);
        ModalDriver driver;
        driver.start<QMessageBox>([](QMessageBox &box) { box.buttons().constFirst()->click(); });
        alert.presentApplyFailure(QStringLiteral("The Dock did not restart."));
        QVERIFY(driver.seen());
        QVERIFY(!alert.openAlert());
    }
    alert.presentApplyFailure(QStringLiteral("The Dock did not restart."));
    QVERIFY(alert.openAlert());
    QVERIFY(!alert.openAlert()->isModal());
}

MOORVANE_TEST_MAIN(TestApplyFailureAlert)
#include "tst_apply_failure_alert.moc"
