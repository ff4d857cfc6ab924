#pragma once

#include "helpers/session_requirements.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <type_traits>
#include <utility>

namespace tavrin {

// The one shape of every handler that sends something for the stored session: the loading
// state, the session read afresh and checked against `requirement`, the request, then
// exactly one of the result's state or an error state. Written once so that the holders
// cannot drift apart in what they emit, in what order, or on which failure.
//
//   request(const UserProgramData&) -> QCoro::Task<R>
//   succeeded(R) -> the result's state
//   failed(QString) -> the error state, given the session check's text or failureText()'s
//   failureText() -> the text for a failure of the store, the transport or the answer;
//                    called inside the catch, so it may rethrow to look at the exception
//
// Arguments are taken by value: the coroutine outlives the caller's full expression. The
// callables may refer to the calling handler's own variables, since the handler awaits this.
template <typename Emit, typename Loading, typename Request, typename Succeeded, typename Failed,
          typename FailureText>
QCoro::Task<> submitWithSession(Emit emit, Loading loading, SessionRequirement requirement,
                                Request request, Succeeded succeeded, Failed failed,
                                FailureText failureText) {
    using Result = typename std::invoke_result_t<Request&, const UserProgramData&>::value_type;
    emit(std::move(loading));
    std::optional<QString> failure;
    std::optional<Result> result;
    try {
        const SessionCheck session = requireSession(requirement);
        if (session)
            result.emplace(co_await request(*session));
        else
            failure = session.failure();
    } catch (...) {
        failure = failureText();
    }
    if (failure)
        emit(failed(std::move(*failure)));
    else
        emit(succeeded(std::move(*result)));
}

} // namespace tavrin
