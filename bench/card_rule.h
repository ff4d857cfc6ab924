#pragma once

#include <QtGlobal>

// What the reference backend should hold for a card after a number of loads, worked out
// independently of its code: a card at its goal starts again from nothing on the next load.
struct CardExpectation {
    qint64 balance;
    qint64 goals;
};

inline CardExpectation expectedAfter(qint64 start, qint64 goal, qint64 loads) {
    CardExpectation e{start, 0};
    for (qint64 i = 0; i < loads; ++i) {
        e.balance = (e.balance >= goal ? 0 : e.balance) + 1;
        e.goals += e.balance >= goal;
    }
    return e;
}
