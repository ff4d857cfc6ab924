#include "platform/await_for.h"
#include "platform/bloc.h"
#include "support/settle.h"
#include "support/test_env.h"

#include <QCoroTimer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

using namespace tavrin;
using namespace std::chrono_literals;

namespace {

struct Start {
    int id;
    int delayMs;
};
struct Same {};
struct Throw {};
using TestEvent = std::variant<Start, Same, Throw>;

struct Plain {
    int value;
};
struct Comparable {
    int value;
    bool operator==(const Comparable&) const = default;
};
using TestState = std::variant<Plain, Comparable>;

class TestBloc : public Bloc<TestBloc, TestEvent, TestState> {
  public:
    explicit TestBloc(CreateKey key) : Bloc(key, Plain{0}) {}

    int started = 0;
    int finished = 0;
    QStringList errors;

  protected:
    void onError(const QString& message) override { errors << message; }

  private:
    friend Bloc;
    QCoro::Task<> handle(const Start& e, Emitter emit) {
        ++started;
        emit(Plain{e.id * 10});
        co_await QCoro::sleepFor(std::chrono::milliseconds(e.delayMs));
        // A handler may touch its holder after resuming: shared ownership keeps it alive.
        ++finished;
        emit(Plain{e.id * 10 + 1});
    }
    QCoro::Task<> handle(const Same&, Emitter emit) {
        emit(Comparable{7});
        emit(Comparable{7});
        emit(Plain{7});
        emit(Plain{7});
        co_return;
    }
    QCoro::Task<> handle(const Throw&, Emitter) {
        throw std::runtime_error("boom");
        co_return;
    }
};

// Holders are made only through create(), never on the stack or by a plain make_shared.
static_assert(!std::is_default_constructible_v<TestBloc>);
static_assert(std::is_same_v<decltype(TestBloc::create()), std::shared_ptr<TestBloc>>);

QCoro::Task<int> answerAfter(int ms, int value) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    co_return value;
}

std::vector<int> values(const std::vector<TestState>& states) {
    std::vector<int> out;
    for (const auto& s : states)
        std::visit([&](const auto& v) { out.push_back(v.value); }, s);
    return out;
}

} // namespace

class BlocTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void addStartsOnNextTurnAndHandlersRunSideBySide() {
        auto bloc = TestBloc::create();
        test::StateRecorder rec(*bloc);
        bloc->add(Start{1, 200});
        QCOMPARE(bloc->started, 0); // never inside the sender's call stack
        QTRY_COMPARE(bloc->started, 1);
        bloc->add(Start{2, 10});
        // The second handler starts and finishes while the first still waits.
        QTRY_COMPARE(bloc->finished, 1);
        QCOMPARE(values(rec.states), (std::vector<int>{10, 20, 21}));
        QTRY_COMPARE(bloc->finished, 2);
        QCOMPARE(values(rec.states), (std::vector<int>{10, 20, 21, 11}));
    }

    void equalStatesDroppedOnlyForComparableTypes() {
        auto bloc = TestBloc::create();
        test::StateRecorder rec(*bloc);
        bloc->add(Same{});
        QTRY_COMPARE(rec.states.size(), size_t(3));
        QVERIFY(std::holds_alternative<Comparable>(rec.states[0]));
        QVERIFY(std::holds_alternative<Plain>(rec.states[1]));
        QVERIFY(std::holds_alternative<Plain>(rec.states[2]));
    }

    void emitsAfterCloseAreDroppedAndEventsIgnored() {
        auto bloc = TestBloc::create();
        test::StateRecorder rec(*bloc);
        bloc->add(Start{1, 50});
        QTRY_COMPARE(rec.states.size(), size_t(1));
        bloc->close();
        bloc->add(Start{2, 0});
        QTRY_COMPARE(bloc->finished, 1);
        QVERIFY(test::waitUntilSettled({bloc}));
        QCOMPARE(values(rec.states), (std::vector<int>{10}));
        QCOMPARE(bloc->started, 1);
    }

    void holderDroppedWhileHandlerWaitsIsSafe() {
        // Run under ASan: the handler resumes after the last outside reference is gone.
        std::weak_ptr<TestBloc> weak;
        {
            auto bloc = TestBloc::create();
            weak = bloc;
            bloc->add(Start{1, 50});
            QTRY_COMPARE(bloc->started, 1);
            bloc->close();
        }
        QVERIFY(!weak.expired()); // kept alive by its running handler
        QTRY_VERIFY(weak.expired());
    }

    void handlerErrorsGoToTheErrorHandler() {
        auto bloc = TestBloc::create();
        bloc->add(Throw{});
        QTRY_COMPARE(bloc->errors, QStringList{QStringLiteral("boom")});
        bloc->add(Start{3, 0}); // the holder goes on
        QTRY_COMPARE(bloc->finished, 1);
    }

    // The screen's case: the holder is owned by a widget, the widget goes mid-request, and
    // nobody calls close(). Its result must be dropped; ASan watches the resumed handler.
    void ownedHolderClosesWithItsOwner() {
        std::weak_ptr<TestBloc> weak;
        QList<int> seen;
        QObject observer; // outlives the screen, so only the close can drop the late state
        {
            auto* screen = new QWidget;
            Owned<TestBloc> bloc = ownedBy(screen, TestBloc::create());
            weak = bloc.shared();
            bloc->listen(&observer,
                         [&seen](const TestState& s) { seen << std::get<Plain>(s).value; });
            bloc->add(Start{4, 50});
            QTRY_COMPARE(bloc->started, 1);
            delete screen;
            QVERIFY(bloc->isClosed());
        }
        QVERIFY(!weak.expired()); // its running handler still holds it
        QTRY_VERIFY(weak.expired());
        QCOMPARE(seen, QList<int>{40}); // 41 came after the owner went
    }

    // Handing a new holder to the same handle: the old one is closed, the new one lives on.
    void replacingAnOwnedHolderClosesTheOldOne() {
        QWidget screen;
        Owned<TestBloc> bloc = ownedBy(&screen, TestBloc::create());
        const std::shared_ptr<TestBloc> first = bloc.shared();
        bloc = ownedBy(&screen, TestBloc::create());
        QVERIFY(first->isClosed());
        QVERIFY(!bloc->isClosed());
        QCOMPARE(screen.findChildren<QObject*>().size(), qsizetype(1));
    }

    void awaitForRunsOnlyWhileItsContextLives_data() {
        QTest::addColumn<bool>("deleteContext");
        QTest::newRow("context lives") << false;
        QTest::newRow("context deleted while waiting") << true;
    }
    void awaitForRunsOnlyWhileItsContextLives() {
        QFETCH(bool, deleteContext);
        struct Probe : QWidget {
            int result = 0;
        };
        auto* probe = new Probe;
        QPointer<Probe> alive = probe;
        // Each task says when its body is over; what awaits it goes on in the same turn.
        int tasksOver = 0;
        // The continuation writes into the widget: after a delete that is a use after free.
        awaitFor(
            probe,
            [](int& over) -> QCoro::Task<int> {
                const int value = co_await answerAfter(30, 7);
                ++over;
                co_return value;
            }(tasksOver),
            [probe](int value) { probe->result = value; });
        bool voidDone = false;
        awaitFor(
            probe,
            [](int ms, int& over) -> QCoro::Task<> {
                co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
                ++over;
            }(30, tasksOver),
            [&voidDone] { voidDone = true; });
        if (deleteContext) delete probe;
        if (deleteContext) {
            QTRY_COMPARE(tasksOver, 2);
            QVERIFY(!alive);
            QVERIFY(!voidDone);
        } else {
            QTRY_VERIFY(voidDone && probe->result != 0);
            QCOMPARE(probe->result, 7);
            QVERIFY(voidDone);
            delete probe;
        }
    }
};

QTEST_MAIN(BlocTest)
#include "test_bloc.moc"
