#pragma once

#include <QObject>

namespace tavrin {

// Where the authenticated calls report that the backend no longer accepts the session (a 401
// answer), for whoever ends the session. One for the process: the calls know no window.
class SessionRejections : public QObject {
    Q_OBJECT
  public:
    static SessionRejections& instance() {
        static SessionRejections rejections;
        return rejections;
    }
    void report() { Q_EMIT rejected(); }

  Q_SIGNALS:
    void rejected();
};

} // namespace tavrin
