// The door at full speed: a keyboard-wedge scanner types 200 ticket codes into the entry code
// screen, 12 ms a key and Enter after each, the next code right after the last, while the
// backend answers each after a random 0 to 150 ms. Every code must go out exactly once,
// exactly as typed and in order, and every answer must reach the screen (its dialog opens and
// rings; the next scan closes it). Reports guests per minute against what the typing alone
// allows (the answers overlap the typing of the next code), and the garbled or lost codes.
// Run from a release build: build/release/bench/bench_door.

#include "constants/routes.h"
#include "platform/overlay/overlay_host.h"
#include "platform/sound.h"
#include "screens/entry_capture/entry_code_capture_page.h"
#include "support/app_harness.h"
#include "support/wedge_scanner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include <cstdio>

using namespace tavrin;

namespace {

constexpr int kGuests = 200;
constexpr int kMsPerKey = 12;

QString ticketCode(int guest) {
    // Upper case, digits and a lower-case tail: Shift comes and goes within each code.
    return QStringLiteral("G%1GUEST%2x")
        .arg(guest, 4, 10, QLatin1Char('0'))
        .arg(guest % 97, 4, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::AppHarness h(test::staffSession({.profile = test::staffMember(QStringLiteral("Dineo"),
                                                                        "door@example.com"),
                                           .event = test::jazz(),
                                           .ticketCounter = 0}),
                       {1024, 768});
    h.backend.on("POST", "/events-customer/verify",
                 test::FakeBackend::Reply{.status = 201,
                                          .body = R"({"valid":true,"expired":false,"entries":1})",
                                          .delaySpreadMs = 150});
    h.signIn();
    auto* page = h.open<EntryCodeCapturePage>(Routes::codeCapture);
    if (!page || !QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; })) {
        std::printf("no entry code screen\n");
        return 1;
    }
    // The floor: the same scanner typing into a bare field with nothing behind it, so that the
    // harness's own pace (timers, key delivery) is not charged to the terminal.
    double floorMsPerGuest = 0;
    {
        QLineEdit bare;
        bare.show();
        bare.activateWindow();
        bare.setFocus();
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == &bare; });
        constexpr int kFloorGuests = 50;
        QElapsedTimer floorClock;
        floorClock.start();
        for (int guest = 0; guest < kFloorGuests; ++guest) {
            test::typeLikeAScanner(ticketCode(guest), kMsPerKey);
            bare.clear();
        }
        floorMsPerGuest = double(floorClock.nsecsElapsed()) / 1e6 / kFloorGuests;
    }
    h.app.window().activateWindow();
    page->setFocus();
    (void)QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; });

    int rings = 0;
    QObject::connect(&SoundPlayer::instance(), &SoundPlayer::playRequested, [&] { ++rings; });

    QStringList typed;
    int keys = 0;
    QElapsedTimer clock;
    clock.start();
    for (int guest = 0; guest < kGuests; ++guest) {
        const QString code = ticketCode(guest);
        typed << code;
        keys += int(code.size()) + 1;
        test::typeLikeAScanner(code, kMsPerKey);
    }
    const double typingDoneMs = double(clock.nsecsElapsed()) / 1e6;
    const bool allAnswered = h.backend.waitForReplies(kGuests, 30000) &&
                             QTest::qWaitFor([&] { return rings >= kGuests; }, 10000);
    const double totalMs = double(clock.nsecsElapsed()) / 1e6;

    QStringList sent;
    for (const auto& request : h.backend.requests())
        sent << QJsonDocument::fromJson(request.body).object().value("code").toString();
    int garbled = 0;
    for (int i = 0; i < kGuests; ++i)
        if (i >= sent.size() || sent.at(i) != typed.at(i)) ++garbled;
    const int extra = std::max(0, int(sent.size()) - kGuests);

    const double keysOnlyMs = double(keys) * kMsPerKey;
    const double floorMs = floorMsPerGuest * kGuests;
    const double perMinute = kGuests / (totalMs / 60000.0);
    // The last answer may come up to 150 ms after the last Enter.
    const double typingPerMinute = kGuests / ((floorMs + 150) / 60000.0);
    std::printf("%d codes, %d keys at %d ms (%.0f ms at that pace); the same keys into a bare "
                "field take %.0f ms here\n",
                kGuests, keys, kMsPerKey, keysOnlyMs, floorMs);
    std::printf("the door: scanner done after %.0f ms, last answer on screen after %.0f ms\n",
                typingDoneMs, totalMs);
    std::printf("requests %d, answers %d, dialogs rung %d, dialogs still open %d\n",
                int(sent.size()), h.backend.replyCount(), rings, h.overlays().count());
    std::printf("guests per minute %.0f (the typing and the last answer alone allow %.0f)\n",
                perMinute, typingPerMinute);
    const int wrong = garbled + extra + (allAnswered ? 0 : 1);
    std::printf("SUMMARY\tdoor: garbled, lost or extra codes (%d guests)\t%d\t0\t%s\n", kGuests,
                garbled + extra, garbled + extra == 0 ? "met" : "not met");
    std::printf("SUMMARY\tdoor: answers that reached the screen\t%d of %d\t%d\t%s\n", rings,
                kGuests, kGuests, rings >= kGuests ? "met" : "not met");
    // Only the scanner's pace and the last answer limit it: within 5 % of the bare field.
    std::printf("SUMMARY\tdoor: guests per minute\t%.0f\t>= %.0f (typing alone: %.0f)\t%s\n",
                perMinute, typingPerMinute * 0.95, typingPerMinute,
                perMinute >= typingPerMinute * 0.95 ? "met" : "not met");
    return wrong == 0 ? 0 : 1;
}
