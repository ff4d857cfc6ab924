#pragma once

#include <QByteArray>

#include <cstdio>
#include <unistd.h>

namespace tavrin::test {

// Captures what is written to stderr while it lives (Qt's messages and the process's own
// writes alike); text() ends the capture and returns what was written.
class StderrCapture {
  public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        file_ = std::tmpfile();
        ::dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() {
        restore();
        std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QByteArray text() {
        restore();
        std::rewind(file_);
        QByteArray out;
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, file_))
            out.append(buffer, qsizetype(n));
        return out;
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

} // namespace tavrin::test
