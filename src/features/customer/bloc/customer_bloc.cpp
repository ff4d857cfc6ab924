#include "features/customer/bloc/customer_bloc.h"

#include "features/customer/models/customer_model.h"
#include "features/customer/repositories/customer_repository.h"
#include "helpers/session_requirements.h"
#include "helpers/submit_with_session.h"
#include "platform/http/api_exception.h"
#include "platform/translation.h"

namespace tavrin {

namespace {

// A registration goes into the selected program; the selected event plays no part.
SessionRequirement registerRequirement() {
    return {CustomerMessages::userNotFound(), CustomerMessages::programNotFound(), std::nullopt};
}

// What went wrong, asked inside the catch.
QString failureText() {
    try {
        throw;
    } catch (const ApiException& e) {
        // The user sees why: the HTTP layer's texts carry neither the token nor a query.
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return Ui::tr("Unknown error");
    }
}

} // namespace

CustomerBloc::CustomerBloc(CreateKey key, std::shared_ptr<CustomerRepository> repository)
    : Bloc(key, CustomerInitial{}), repository_(std::move(repository)) {}

QCoro::Task<> CustomerBloc::_handleEvents(SubmitCustomerDetails event, Emitter emit) {
    co_await submitWithSession(
        emit, CustomerSubmitting{}, registerRequirement(),
        [&](const UserProgramData& session) {
            CustomerModel customer;
            customer.name = std::move(event.name);
            customer.phone = std::move(event.phone);
            customer.email = std::move(event.email);
            customer.programId = session.program->id;
            customer.organizationId = QString::number(session.profile->organizationId);
            customer.optInMarketing = event.optInMarketing;
            customer.currentScore = 1;
            return repository_->saveCustomer(std::move(customer));
        },
        [](bool) { return CustomerSubmittedSuccess{}; },
        [](QString message) { return CustomerSubmitFailure{std::move(message)}; },
        [] { return failureText(); });
}

} // namespace tavrin
