/*
 * Runs the sign-in screen as a stack of three pages: a spinner, a short notice, and a form that is
 * built only when needed. The check of the stored sign-in ends either in _showStoredLogin, which
 * leaves for home after one painted frame, or in _showForm. From the form, _submit sends an event
 * to the LoginBloc, and its states come back through _onLoginState, which swaps button and
 * spinner, leaves for home or opens the error dialog. Members such as card_ and bloc_ stay null
 * until _showForm runs, so code reachable earlier has to test them.
 */
#include "screens/login.h"
#include "constants/routes.h"

#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "helpers/session_store.h"
#include "platform/png_file.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/alert_dialog.h"
#include "widgets/button.h"
#include "widgets/card_shadow.h"
#include "widgets/cover_background.h"
#include "widgets/input.h"
#include "widgets/plain_label.h"
#include "widgets/progress_spinner.h"
#include "widgets/see_through_scroll.h"
#include "widgets/snack_bar.h"
#include "widgets/theme.h"

#include <QCoroTask>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace tavrin {

namespace {

// The plain bar over the waiting views: a white strip with a thin rule under it.
class RuledBar : public QLabel {
  public:
    // Plain text keeps a translation containing markup characters from being rendered as rich
    // text.
    explicit RuledBar(const QString& text) : QLabel(text) { setTextFormat(Qt::PlainText); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The inner block ends this painter before QLabel::paintEvent opens its own, because a
            // widget can have only one active painter at a time. The fills come first so that the
            // text lands on top of them.
            QPainter p(this);
            p.fillRect(rect(), theme::colors.surface);
            const int rule = theme::login.ruleWidth;
            // The rule lies inside the bar's own height: with a height of 50 and a rule of 2, it
            // covers rows 48 and 49.
            p.fillRect(QRect(0, height() - rule, width(), rule), theme::colors.divider);
        }
        QLabel::paintEvent(event);
    }
};

// The white rounded card of the form.
class Card : public QFrame {
  public:
    using QFrame::QFrame;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The widget is larger than the visible card by the shadow's room on each side, so the
        // shadow is not clipped at the widget's edge. Sizes set on the card from outside include
        // that room.
        const QRectF card = QRectF(rect()).marginsRemoved(theme::cardShadow.room);
        const qreal radius = theme::login.cardRadius;
        paintCardShadow(p, card, radius);
        p.setBrush(theme::colors.surface);
        p.drawRoundedRect(card, radius, radius);
    }
};
} // namespace

QString Login::errorTitle() {
    //: Title of the dialog after a refused sign-in (a noun)
    return Ui::tr("Error");
}

// The same text serves every SubmissionFailed, since _onLoginState passes no reason on to the
// dialog.
QString Login::errorMessage() {
    return Ui::tr("Incorrect username or password. If you've forgotten your password, please "
                  "reset it on the portal.");
}

QString Login::notSavedTitle() {
    return Ui::tr("Sign-in not saved");
}

// Shown by _onLoginState when a sign-in succeeds but SessionStore::remembersSignIn() is false.
QString Login::notSavedMessage() {
    return Ui::tr("You are signed in and can work as usual, but your sign-in could not be "
                  "saved on this computer. The next time Tavrin starts, you will need to "
                  "sign in again. If you see this often, tell whoever looks after this "
                  "computer.");
}

Login::Login(Scope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope),
      logoImage_(cachedPng(QStringLiteral(":/assets/images/logo.png"))),
      iconImage_(cachedPng(QStringLiteral(":/assets/images/icon.png"))) {
    setObjectName(QStringLiteral("loginScreen"));
    // Pages are addressed by the order they are added: 0 is the spinner, 1 the stored sign-in
    // notice, which _showStoredLogin selects by number. The form is appended later as 2.
    pages_ = new QStackedLayout(this);

    auto* waiting = new ProgressSpinner;
    // The first page added to an empty stacked layout becomes the current one, so the spinner
    // shows without a call to select it.
    pages_->addWidget(_buildTopBarView(waiting));

    //: Shown for a moment while a stored sign-in is checked
    storedLabel_ = plainLabel(Ui::tr("Logging you in..."));
    storedLabel_->setObjectName(QStringLiteral("loggingInLabel"));
    storedLabel_->setAlignment(Qt::AlignCenter);
    // Lets eventFilter see the label's first paint, which is the signal to leave for home.
    storedLabel_->installEventFilter(this);
    pages_->addWidget(_buildTopBarView(storedLabel_));

    // The stored-login check runs once the screen is on the loop, with the waiting view up.
    QTimer::singleShot(0, this, &Login::_checkIfLoggedIn);
}

// The holder closes with this screen (ownedBy).
Login::~Login() = default;

int Login::titlePixelSize(WidthClass c) {
    return theme::login.titlePixelSize(c);
}
int Login::logoHeight(WidthClass c) {
    return theme::login.logoHeight(c);
}
int Login::iconHeight(WidthClass c) {
    return theme::login.iconHeight(c);
}

QWidget* Login::_buildTopBarView(QWidget* centre) {
    auto* view = new QWidget;
    // A plain child widget paints no background of its own, so the page asks for the palette's.
    view->setAutoFillBackground(true);
    //: Title of the sign-in screen (its bar and its card) and the button that signs in
    auto* bar = new RuledBar(Ui::tr("Login"));
    bar->setObjectName(QStringLiteral("loginTopBar"));
    bar->setFixedHeight(theme::login.barHeight);
    bar->setContentsMargins(theme::login.barText);
    theme::applyTextStyle(bar, theme::text.barTitle);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // Equal stretches above and below keep the centre widget in the middle of the space left under
    // the bar.
    column->addStretch();
    column->addWidget(centre, 0, Qt::AlignCenter);
    column->addStretch();
    return view;
}

// Only records and announces the view; callers switch the page beforehand. The field is set before
// the signal, so a slot that reads view() gets the new value.
void Login::_setView(View view) {
    view_ = view;
    Q_EMIT viewChanged(view);
}

void Login::_checkIfLoggedIn() {
    // The check is asynchronous. With this screen as the context, the callback is dropped if the
    // screen is destroyed before the verdict arrives.
    QCoro::connect(SessionStore::admitStoredLogin(scope_.baseUrl()), this,
                   [this](StoredSession::Verdict verdict) {
                       if (verdict == StoredSession::Verdict::PassThrough) {
                           _showStoredLogin();
                           return;
                       }
                       // Every verdict other than PassThrough leads to the form; Ended also tells
                       // the user why they have to sign in again.
                       _showForm();
                       if (verdict == StoredSession::Verdict::Ended)
                           showSnackBar(this, SessionTexts::sessionEnded());
                   });
}

void Login::_showStoredLogin() {
    // The profile is requested before the screen leaves, so the request is already with the
    // session holder when home is opened.
    scope_.get<SessionBloc>().add(FetchUserProfileSession{});
    pages_->setCurrentIndex(1);
    _setView(View::StoredLogin);
    // Leave right after this view's first frame. A window that is not on screen draws no
    // frame, so then leave on the next turn.
    const QWindow* handle = window()->windowHandle();
    if (!handle || !handle->isExposed()) {
        // Marks the departure as scheduled, so a paint arriving before the timer fires does not
        // schedule a second one.
        leaving_ = true;
        QTimer::singleShot(0, this, &Login::_goHome);
    }
}

bool Login::eventFilter(QObject* watched, QEvent* event) {
    if (watched == storedLabel_ && event->type() == QEvent::Paint && view_ == View::StoredLogin &&
        !leaving_) {
        // The label can be painted many times, but only the first paint may schedule the
        // departure. The filter runs before the label handles the event, so leaving is queued
        // rather than done here, in the middle of painting.
        leaving_ = true;
        QTimer::singleShot(0, this, &Login::_goHome);
    }
    // The paint event is passed on, otherwise the label would never be drawn.
    return QWidget::eventFilter(watched, event);
}

void Login::_goHome() {
    scope_.navigator().replaceWith(Routes::home);
}

// Creates the widgets that _applyWidthClass and _onLoginState work on. The result has no parent
// yet; adding it to pages_ gives it one.
QWidget* Login::_buildForm() {
    form_ = new CoverBackground({QStringLiteral(":/assets/images/shop-light.jpg")});
    form_->setObjectName(QStringLiteral("loginForm"));

    card_ = new Card;
    card_->setObjectName(QStringLiteral("loginCard"));

    title_ = plainLabel(Ui::tr("Login"));
    title_->setObjectName(QStringLiteral("loginTitle"));
    title_->setAlignment(Qt::AlignCenter);
    logo_ = new QLabel;
    logo_->setObjectName(QStringLiteral("loginLogo"));
    logo_->setAccessibleName(QStringLiteral("Tavrin"));
    logo_->setAlignment(Qt::AlignCenter);
    icon_ = new QLabel;
    icon_->setObjectName(QStringLiteral("loginIcon"));
    //: Accessible name of the product's icon on the sign-in card
    icon_->setAccessibleName(Ui::tr("Tavrin icon"));
    icon_->setAlignment(Qt::AlignCenter);

    email_ = new Input(
        //: Placeholder of the sign-in's e-mail field
        Ui::tr("Your Email..."), MaterialIcon::MailOutline, [] {}, [](const QString&) {});
    email_->setObjectName(QStringLiteral("emailInput"));
    email_->lineEdit()->setObjectName(QStringLiteral("emailField"));
    password_ = new Input(
        //: Placeholder of the sign-in's password field
        Ui::tr("Password"), MaterialIcon::Password, [] {}, [](const QString&) {},
        Input::kDefaultBorderColor, /*obscureText=*/true);
    password_->setObjectName(QStringLiteral("passwordInput"));
    password_->lineEdit()->setObjectName(QStringLiteral("passwordField"));
    // Enter in the e-mail field moves on; Enter in the password field submits.
    connect(email_, &Input::submitted, password_,
            [this] { password_->setFocus(Qt::TabFocusReason); });
    // Enter and the button share _submit, so the same trimming and empty checks apply to both.
    connect(password_, &Input::submitted, this, &Login::_submit);

    loginButton_ = new Button([this] { _submit(); }, Ui::tr("Login"));
    loginButton_->setObjectName(QStringLiteral("loginButton"));
    auto* spinner = new ProgressSpinner;
    auto* spinnerBox = new QWidget;
    spinnerBox->setObjectName(QStringLiteral("loginProgress"));
    auto* spinnerRow = new QHBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(spinner, 0, Qt::AlignCenter);
    // The order matters to _onLoginState: index 0 is the button, index 1 the spinner.
    action_ = new QStackedWidget;
    action_->setObjectName(QStringLiteral("loginAction"));
    action_->addWidget(loginButton_);
    action_->addWidget(spinnerBox);
    // A fixed height keeps the fields above from moving when the button and spinner change places.
    action_->setFixedHeight(theme::login.actionHeight);

    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(theme::spacing.page);
    column->setSpacing(theme::login.cardGap);
    column->addWidget(title_);
    column->addWidget(logo_);
    column->addWidget(icon_);
    // Takes up the height the card has beyond its content, which keeps the fields and the button
    // at the bottom.
    column->addStretch();
    column->addWidget(email_);
    column->addWidget(password_);
    column->addWidget(action_);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("loginScrollContent"));
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(card_);
    centre->addStretch();
    auto* outer = new QVBoxLayout(content);
    outer->setObjectName(QStringLiteral("loginOuterLayout"));
    outer->addLayout(centre);
    // Holds the card at the top margin that _applyWidthClass sets, instead of letting it drift
    // down in a tall window.
    outer->addStretch();

    scroll_ = seeThroughScrollArea(content, QStringLiteral("loginScroll"));

    auto* layout = new QVBoxLayout(form_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    // Tab order can only be set between widgets of the same window, so this waits until the
    // layouts have put them all under the card.
    setTabOrder(email_->lineEdit(), password_->lineEdit());
    setTabOrder(password_->lineEdit(), loginButton_);
    return form_;
}

void Login::_showForm() {
    pages_->addWidget(_buildForm());
    pages_->setCurrentWidget(form_);
    // Created after the form, because the listener below changes action_, which _buildForm makes.
    bloc_ = ownedBy(this, LoginBloc::create(scope_.shared<AuthRepository>()));
    bloc_->listen(this, [this](const LoginState& state) { _onLoginState(state); });
    // Resizes that came before the form existed only recorded the width class, so the new widgets
    // are sized here.
    _applyWidthClass();
    email_->setFocus(Qt::OtherFocusReason);
    // Announced last, so a slot on viewChanged finds both the form and loginBloc() ready.
    _setView(View::Form);
}

void Login::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _applyWidthClass();
}

void Login::_applyWidthClass() {
    widthClass_ = widthClassFor(width());
    // Resize events also arrive during the waiting views, when there is no form to size yet.
    if (!card_) return;
    const WidthClass c = widthClass_;
    QFont titleFont = title_->font();
    titleFont.setPixelSize(titlePixelSize(c));
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    const auto scaled = [](const QPixmap& image, int height) {
        // Scales from the stored original each time, so repeated resizes do not blur the picture
        // further. An image that failed to load gives an empty pixmap.
        return image.isNull() ? QPixmap() : image.scaledToHeight(height, Qt::SmoothTransformation);
    };
    logo_->setPixmap(scaled(logoImage_, logoHeight(c)));
    logo_->setFixedHeight(logoHeight(c));
    icon_->setPixmap(scaled(iconImage_, iconHeight(c)));
    icon_->setFixedHeight(iconHeight(c));

    // The card: a share of the height by the width class, and set lower on the wider windows.
    // It never shrinks below its content; the column scrolls instead.
    const auto& s = theme::login;
    const int h = height();
    // For a height of 800 and a share of 0.5 the card would be 400 high; if its content needs 450,
    // it gets 450.
    const int cardHeight = qMax(card_->minimumSizeHint().height(), int(h * s.cardHeightShare(c)));
    card_->setFixedHeight(cardHeight);
    // The window's width less the side room, raised to the minimum, then capped at the maximum.
    // With a minimum of 300, a maximum of 500 and a side room of 40, widths of 320, 440 and 900
    // give 300, 400 and 500.
    card_->setFixedWidth(qMin(s.cardMaxWidth, qMax(s.cardMinWidth, width() - s.cardSideRoom)));
    if (auto* outer = qobject_cast<QVBoxLayout*>(scroll_->widget()->layout()))
        outer->setContentsMargins(s.outerMargin, int(h * s.topShare(c)), s.outerMargin,
                                  s.outerMargin);
}

void Login::_submit() {
    if (!bloc_) return;
    const QString email = email_->text().trimmed();
    const QString password = password_->text().trimmed();
    // A field holding only spaces counts as empty after trimming, and the press then does nothing:
    // no event is sent and no message shown.
    if (email.isEmpty() || password.isEmpty()) return;
    bloc_->add(SubmitLoginEvent{email, password});
}

void Login::_onLoginState(const LoginState& state) {
    // Any state other than FormSubmitting brings the button back, so a refused sign-in can be
    // tried again.
    action_->setCurrentIndex(is<FormSubmitting>(state.formStatus) ? 1 : 0);
    if (is<SubmissionSuccess>(state.formStatus)) {
        scope_.get<SessionBloc>().add(FetchUserProfileSession{});
        const bool remembered = SessionStore::remembersSignIn();
        // The window and the saved flag are read before _goHome replaces this screen; what follows
        // uses only these locals and static texts.
        QWidget* window = this->window();
        _goHome();
        // On the window, not this screen: it stays over the home screen until read.
        if (!remembered)
            showAlert(window, notSavedTitle(), notSavedMessage(), AlertDialog::okOnly());
    } else if (is<SubmissionFailed>(state.formStatus)) {
        _showDialog();
    }
}

void Login::_showDialog() {
    showAlert(this, errorTitle(), errorMessage(), AlertDialog::okOnly(), this);
}

} // namespace tavrin
