/*
 * Posts a serialized registration to the loyalty client path and turns the outcome into either
 * true or an exception.
 */
#include "features/customer/repositories/customer_repository.h"

#include "constants/constants.h"

namespace tavrin {

CustomerRepository::CustomerRepository(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<bool> CustomerRepository::saveCustomer(CustomerModel customer) const {
    co_await ApiRequest::postIgnoringAnswer(baseUrl_, ApiConstants::loyaltyClientPath,
                                            customer.serialize(), 201, saveFailed());
    // Reached only when the awaited post did not throw, so callers never get false.
    co_return true;
}

} // namespace tavrin
