#pragma once

#include "platform/bloc.h"
#include "platform/translation.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace tavrin {

class CustomerRepository;

// Register this customer into the selected program. The screen has checked that name and
// phone are not empty; the holder sends every field as given.
struct SubmitCustomerDetails {
    QString name;
    QString phone;
    std::optional<QString> email;
    bool optInMarketing = false;
};
using CustomerEvent = std::variant<SubmitCustomerDetails>;

// States. None defines equality, so a second identical failure still reaches the screen.
struct CustomerInitial {};
struct CustomerSubmitting {};
struct CustomerSubmittedSuccess {};
struct CustomerSubmitFailure {
    QString message;
};
using CustomerState = std::variant<CustomerInitial, CustomerSubmitting, CustomerSubmittedSuccess,
                                   CustomerSubmitFailure>;

// The texts of a registration the stored session cannot carry.
namespace CustomerMessages {
inline QString userNotFound() {
    return Ui::tr("user not found");
}
inline QString programNotFound() {
    return Ui::tr("program not found");
}
} // namespace CustomerMessages

// Turns one submitted form into one save request. The profile and the program are read from
// the store at each submission; the selected event plays no part. A failure's message is the
// text form of what failed ("Exception: Failed to save customer" for a refused save, the HTTP
// client's own text for a transport failure). The onboard customer screen owns one.
class CustomerBloc : public Bloc<CustomerBloc, CustomerEvent, CustomerState> {
  public:
    CustomerBloc(CreateKey key, std::shared_ptr<CustomerRepository> repository);

  private:
    friend Bloc;
    QCoro::Task<> handle(const SubmitCustomerDetails& event, Emitter emit) {
        return _handleEvents(event, std::move(emit));
    }
    QCoro::Task<> _handleEvents(SubmitCustomerDetails event, Emitter emit);

    std::shared_ptr<CustomerRepository> repository_;
};

} // namespace tavrin
