/*
 * Checks DeferredChangeNotice, whose post() calls the handler later from the event loop. Several
 * posts made before that call give one call only. Each test posts, then spins events through
 * QTRY_COMPARE or processEvents and counts calls. The cases are: several posts in a row, a post
 * from inside the handler, a handler cleared or replaced before the call, and a notice destroyed
 * with a call still pending.
 */
#include "platform/linux/desktop/DeferredChangeNotice.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <memory>

using moorvane::DeferredChangeNotice;

class TestDeferredChangeNotice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void callsLaterOnceForSeveralPosts();
    void postFromInsideTheHandlerCallsAgain();
    void emptyHandlerStopsQueuedCall();
    void replacedHandlerGetsQueuedCall();
    void goneNoticeCallsNothing();
};

void TestDeferredChangeNotice::callsLaterOnceForSeveralPosts() {
    DeferredChangeNotice notice;
    int calls = 0;
    QThread *thread = nullptr;
    notice.setHandler([&] {
        ++calls;
        thread = QThread::currentThread();
    });
    notice.post();
    notice.post();
    notice.post();
    // post itself calls nothing; the call waits for the event loop.
    QCOMPARE(calls, 0);
    QTRY_COMPARE(calls, 1);
    // The handler runs on the thread that owns the application object, the main thread.
    QCOMPARE(thread, QCoreApplication::instance()->thread());
    // Spinning events again must not bring a second call for posts already handled.
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
    notice.post();
    QTRY_COMPARE(calls, 2);
}

void TestDeferredChangeNotice::postFromInsideTheHandlerCallsAgain() {
    // A change seen while the handler runs is a new change: it must not be swallowed.
    DeferredChangeNotice notice;
    int calls = 0;
    notice.setHandler([&] {
        // Only the first call posts again, so the count stops at 2 instead of growing forever.
        if (++calls == 1)
            notice.post();
    });
    notice.post();
    QTRY_COMPARE(calls, 2);
}

void TestDeferredChangeNotice::emptyHandlerStopsQueuedCall() {
    DeferredChangeNotice notice;
    int calls = 0;
    notice.setHandler([&] { ++calls; });
    notice.post();
    // The call queued before this must reach neither the old handler nor the empty one.
    notice.setHandler({});
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
    // Nothing stuck: a new handler hears the next change.
    notice.setHandler([&] { ++calls; });
    notice.post();
    QTRY_COMPARE(calls, 1);
}

void TestDeferredChangeNotice::replacedHandlerGetsQueuedCall() {
    DeferredChangeNotice notice;
    int first = 0;
    int second = 0;
    notice.setHandler([&] { ++first; });
    notice.post();
    // The queued call goes to whichever handler is set when it runs, not to the one set at post
    // time.
    notice.setHandler([&] { ++second; });
    QTRY_COMPARE(second, 1);
    QCOMPARE(first, 0);
}

void TestDeferredChangeNotice::goneNoticeCallsNothing() {
    int calls = 0;
    auto notice = std::make_unique<DeferredChangeNotice>();
    notice->setHandler([&] { ++calls; });
    notice->post();
    // Destroying the notice before the event loop runs must drop its queued call, so the lambda
    // never touches calls.
    notice.reset();
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
}

MOORVANE_TEST_GUILESS_MAIN(TestDeferredChangeNotice)
#include "tst_deferred_change_notice.moc"
