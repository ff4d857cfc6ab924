#pragma once
// The reference backend as its own process, started from its executable the way an
// operator starts it: for what only its command line decides (the options, the refusals
// to start, where the demo password comes from). Built with TAVRIN_DEVBACKEND_EXE, the
// executable's path (tests/CMakeLists.txt).

#include "devbackend_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace devbackend_test {

class BackendProcess {
  public:
    struct Options {
        qint64 tokenLifetimeSecs = 0; // 0: the backend's own default
        // More options; without a --listen of its own it listens on 127.0.0.1 on a free port.
        QStringList arguments;
    };

    // What a run that ends by itself left: its exit code and what it wrote to stderr.
    struct Ended {
        bool finished = false; // false: still running after the wait, or crashed
        int exitCode = -1;
        QString console;
        bool databaseCreated = false; // a refusal must come before the database is touched
    };

    static QString executable() { return QStringLiteral(TAVRIN_DEVBACKEND_EXE); }

    // Starts the backend with a fresh database in its own folder and waits until it listens
    // (seeding with full-cost hashes takes seconds) or ends.
    BackendProcess() : BackendProcess(Options{}) {}
    explicit BackendProcess(const Options& options) {
        process_.setProgram(executable());
        process_.setArguments(argumentsFor(options, dir_.filePath(QStringLiteral("db.sqlite"))));
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        const QRegularExpression listening(
            QStringLiteral(R"(listening on (https?)://(\S+):(\d+) )"));
        // Whether it listens is started()'s to tell.
        (void)QTest::qWaitFor(
            [&] {
                console_ += QString::fromLocal8Bit(process_.readAllStandardError());
                const QRegularExpressionMatch m = listening.match(console_);
                if (m.hasMatch()) {
                    const QString host = m.captured(2);
                    // A wildcard address is reached through the loopback.
                    const bool wildcard =
                        host == QLatin1String("0.0.0.0") || host == QLatin1String("[::]");
                    baseUrl_ =
                        QStringLiteral("%1://%2:%3")
                            .arg(m.captured(1), wildcard ? QStringLiteral("127.0.0.1") : host,
                                 m.captured(3));
                    return true;
                }
                return process_.state() == QProcess::NotRunning;
            },
            120000);
    }

    ~BackendProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(10000)) {
                process_.kill();
                process_.waitForFinished(10000);
            }
        }
    }

    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    bool started() const { return !baseUrl_.isEmpty(); }
    QString baseUrl() const { return baseUrl_; }
    QString console() const { return console_; }
    QString dbPath() const { return dir_.filePath(QStringLiteral("db.sqlite")); }

    // Runs the backend with a database path in a fresh folder, for options it refuses:
    // waits for it to end.
    static Ended runToEnd(const Options& options) {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("db.sqlite"));
        QProcess process;
        process.setProgram(executable());
        process.setArguments(argumentsFor(options, db));
        process.start();
        Ended ended;
        ended.finished =
            process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
        if (!ended.finished) {
            process.kill();
            process.waitForFinished(10000);
        }
        ended.exitCode = process.exitCode();
        ended.console = QString::fromLocal8Bit(process.readAllStandardError());
        ended.databaseCreated = QFileInfo::exists(db);
        return ended;
    }

  private:
    static QStringList argumentsFor(const Options& options, const QString& db) {
        QStringList arguments{QStringLiteral("--db"), db};
        if (!options.arguments.contains(QStringLiteral("--listen"))) {
            arguments += {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")};
        }
        if (options.tokenLifetimeSecs > 0) {
            arguments +=
                {QStringLiteral("--token-lifetime"), QString::number(options.tokenLifetimeSecs)};
        }
        return arguments + options.arguments;
    }

    QTemporaryDir dir_;
    QProcess process_;
    QString console_;
    QString baseUrl_;
};

} // namespace devbackend_test
