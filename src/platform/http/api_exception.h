#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tavrin {

// The one failure type of the backend clients: a wrong status ("Failed to log in"), a body
// of the wrong shape, or a transport error with the HTTP client's own text. Its text form,
// shown where a caller displays it, is "Exception: " followed by the message.
class ApiException : public std::exception {
  public:
    explicit ApiException(QString message, int status = 0)
        : message_(std::move(message)), status_(status), text_(toString().toStdString()) {}

    QString message() const { return message_; }
    // The unexpected status that caused it; 0 when no status arrived or the status was right.
    int status() const { return status_; }
    QString toString() const { return QStringLiteral("Exception: ") + message_; }
    const char* what() const noexcept override { return text_.c_str(); }

  private:
    QString message_;
    int status_ = 0;
    std::string text_;
};

} // namespace tavrin
