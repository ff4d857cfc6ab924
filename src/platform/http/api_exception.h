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
    explicit ApiException(QString message)
        : message_(std::move(message)), text_(toString().toStdString()) {}

    QString message() const { return message_; }
    QString toString() const { return QStringLiteral("Exception: ") + message_; }
    const char* what() const noexcept override { return text_.c_str(); }

  private:
    QString message_;
    std::string text_;
};

} // namespace tavrin
