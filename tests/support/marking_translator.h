#pragma once

#include <QCoreApplication>
#include <QTranslator>

namespace tavrin::test {

// A catalogue that knows every text of the program's one context and gives it back between
// « and », placeholders kept: a text shown unmarked did not come through translation, or
// was translated before the catalogue was there. Installed while it lives.
class MarkingTranslator : public QTranslator {
  public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    static QString marked(const QString& source) {
        return QStringLiteral("«") + source + QStringLiteral("»");
    }

    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        if (qstrcmp(context, "Tavrin") != 0) return {};
        return marked(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
};

} // namespace tavrin::test
