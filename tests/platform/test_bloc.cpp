#include "platform/bloc.h"
#include "support/test_env.h"

#include <QCoroTimer>
#include <QTimer>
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

class TestBloc : public Bloc<TestEvent, TestState> {
  public:
    TestBloc() : Bloc(Plain{0}) {
        on<Start>([this](Start e, Emitter emit) -> QCoro::Task<> {
            ++started;
            emit(Plain{e.id * 10});
            co_await QCoro::sleepFor(std::chrono::milliseconds(e.delayMs));
            // A handler may touch its holder after resuming: shared ownership keeps it alive.
            ++finished;
            emit(Plain{e.id * 10 + 1});
        });
        on<Same>([](Same, Emitter emit) -> QCoro::Task<> {
            emit(Comparable{7});
            emit(Comparable{7});
            emit(Plain{7});
            emit(Plain{7});
            co_return;
        });
        on<Throw>([](Throw, Emitter) -> QCoro::Task<> {
            throw std::runtime_error("boom");
            co_return;
        });
    }
    int started = 0;
    int finished = 0;
    QStringList errors;

  protected:
    void onError(const QString& message) override { errors << message; }
};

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
        auto bloc = std::make_shared<TestBloc>();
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
        auto bloc = std::make_shared<TestBloc>();
        test::StateRecorder rec(*bloc);
        bloc->add(Same{});
        QTRY_COMPARE(rec.states.size(), size_t(3));
        QVERIFY(std::holds_alternative<Comparable>(rec.states[0]));
        QVERIFY(std::holds_alternative<Plain>(rec.states[1]));
        QVERIFY(std::holds_alternative<Plain>(rec.states[2]));
    }

    void emitsAfterCloseAreDroppedAndEventsIgnored() {
        auto bloc = std::make_shared<TestBloc>();
        test::StateRecorder rec(*bloc);
        bloc->add(Start{1, 50});
        QTRY_COMPARE(rec.states.size(), size_t(1));
        bloc->close();
        bloc->add(Start{2, 0});
        QTRY_COMPARE(bloc->finished, 1);
        QTest::qWait(20);
        QCOMPARE(values(rec.states), (std::vector<int>{10}));
        QCOMPARE(bloc->started, 1);
    }

    void holderDroppedWhileHandlerWaitsIsSafe() {
        // Run under ASan: the handler resumes after the last outside reference is gone.
        std::weak_ptr<TestBloc> weak;
        {
            auto bloc = std::make_shared<TestBloc>();
            weak = bloc;
            bloc->add(Start{1, 50});
            QTRY_COMPARE(bloc->started, 1);
            bloc->close();
        }
        QVERIFY(!weak.expired()); // kept alive by its running handler
        QTRY_VERIFY(weak.expired());
    }

    void handlerErrorsGoToTheErrorHandler() {
        auto bloc = std::make_shared<TestBloc>();
        bloc->add(Throw{});
        QTRY_COMPARE(bloc->errors, QStringList{QStringLiteral("boom")});
        bloc->add(Start{3, 0}); // the holder goes on
        QTRY_COMPARE(bloc->finished, 1);
    }
};

QTEST_MAIN(BlocTest)
#include "test_bloc.moc"
