#pragma once

#include "platform/bloc.h"
#include "widgets/width_class.h"

#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QStackedWidget;
class QFrame;

namespace tavrin {

class Scope;
class Button;
class CoverBackground;
class Input;
class LoginBloc;
struct LoginState;

// The login screen ("/login"). A stored login passes straight on to "/home" after asking
// the session holder for the profile; otherwise the sign-in form sends the trimmed e-mail
// and password to the screen's own LoginBloc and shows the one error dialog on failure.
class Login : public QWidget {
    Q_OBJECT
  public:
    enum class View { Checking, StoredLogin, Form };
    Q_ENUM(View)

    explicit Login(Scope& scope, QWidget* parent = nullptr);
    ~Login() override;

    View view() const { return view_; }
    WidthClass widthClass() const { return widthClass_; }
    // The screen's holder; null until the form is shown.
    const std::shared_ptr<LoginBloc>& loginBloc() const { return bloc_.shared(); }

    // The dialog after a refused sign-in.
    static QString errorTitle();
    static QString errorMessage();

    // After a sign-in whose token this computer could not save: it holds for this run only.
    static QString notSavedTitle();
    static QString notSavedMessage();

    static int titlePixelSize(WidthClass c);
    static int logoHeight(WidthClass c);
    static int iconHeight(WidthClass c);

  Q_SIGNALS:
    void viewChanged(tavrin::Login::View view);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _checkIfLoggedIn();
    void _showStoredLogin();
    void _showForm();
    void _submit();
    void _onLoginState(const LoginState& state);
    void _showDialog();
    void _goHome();
    QWidget* _buildTopBarView(QWidget* centre);
    QWidget* _buildForm();
    void _applyWidthClass();
    void _setView(View view);

    Scope& scope_;
    Owned<LoginBloc> bloc_;
    View view_ = View::Checking;
    WidthClass widthClass_ = WidthClass::Wide;
    bool leaving_ = false;

    QStackedLayout* pages_ = nullptr;
    QLabel* storedLabel_ = nullptr;
    CoverBackground* form_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QFrame* card_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* icon_ = nullptr;
    Input* email_ = nullptr;
    Input* password_ = nullptr;
    QStackedWidget* action_ = nullptr;
    Button* loginButton_ = nullptr;
    QPixmap logoImage_;
    QPixmap iconImage_;
};

} // namespace tavrin
