/*
 * Answers the terminal's HTTP calls: a table routes each request by path and method to a handler,
 * which turns it into store work and a JSON reply. Sign-in issues a signed token carrying the
 * user's rights; the other calls verify that token and take the caller's organization, id and
 * rights from its claims, so changed rights show only in a new token. Writes share one template
 * for their checks, the two lists share one function, and both stop at the first refusal. Sign-in
 * alone finishes on a worker thread, so its job gets copies of what it needs and a shared guard.
 */
#include "api.h"

#include "jwt.h"
#include "request_bodies.h"
#include "store.h"

#include <QDateTime>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
#include <variant>

namespace devbackend {

using json = nlohmann::ordered_json;

namespace {

// These keys are looked up in both the "features" and the "permissions" claim; under a key that
// the token lacks, mayUseFeature() lets only super admins through.
constexpr char kLoyaltyFeature[] = "lll";
constexpr char kTicketFeature[] = "eal";

// The body is compact JSON with its keys in the order the caller wrote them, because json is the
// ordered variant here.
HttpResponse answer(int status, const json& body) {
    return {status, QByteArray::fromStdString(body.dump())};
}

HttpResponse problem(int status, const char* message) {
    return answer(status, json{{"error", message}});
}

HttpResponse problem(const BodyRefusal& refusal) {
    return answer(refusal.status, json{{"error", refusal.message.toStdString()}});
}

// Zero stands for a missing key and for a value of another type alike, so the text "2" or a true
// reads as no right at all.
qint64 claimInteger(const json& map, const char* key) {
    const auto it = map.find(key);
    return it != map.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

// What a store write tells the terminal: 201 with its details, or why it did not happen.
// A conflict the call does not expect counts as a storage failure.
HttpResponse written(Store::Outcome outcome, const json& created, const char* notFound,
                     const char* conflict = nullptr) {
    switch (outcome) {
    case Store::Outcome::Ok:
        return answer(201, created);
    case Store::Outcome::NotFound:
        return problem(404, notFound);
    case Store::Outcome::Conflict:
        if (conflict) {
            return problem(409, conflict);
        }
        // Without a conflict text from the caller, this falls to the 500 below.
        break;
    case Store::Outcome::Failed:
        break;
    }
    return problem(500, "storage failure");
}

} // namespace

// Super admins pass before any feature is read. For everyone else the feature must be present with
// a positive integer; then an admin passes at once, and other users still need a fitting
// permission mask.
bool mayUseFeature(const json& claims, const char* featureKey) {
    // Only a JSON true counts: a missing claim, a 1 or the text "true" all read as false.
    auto flag = [&](const char* key) {
        const auto it = claims.find(key);
        return it != claims.end() && it->is_boolean() && it->get<bool>();
    };
    if (flag("isSuperAdmin")) {
        return true;
    }
    // value() gives the default only for an absent key; a claim of another type comes back as it
    // is, hence the is_object() tests before use.
    const json features = claims.value("features", json::object());
    const json permissions = claims.value("permissions", json::object());
    if (!features.is_object() || !features.contains(featureKey)) {
        return false;
    }
    const qint64 enabled = claimInteger(features, featureKey);
    if (enabled > 0 && flag("isAdmin")) {
        return true;
    }
    if (enabled <= 0) {
        return false;
    }
    // A missing permission reads as 0 and refuses. 16 counts only as the whole value, while 2
    // counts as a bit among others: 3 and 18 pass, 4 and 17 do not.
    const qint64 mask = permissions.is_object() ? claimInteger(permissions, featureKey) : 0;
    return mask == 16 || (mask & 2) != 0;
}

// The store is kept by reference and must outlive this object. The guard is shared instead, so a
// hashing job still running keeps it alive by itself.
Api::Api(Store& store, qint64 tokenLifetimeSecs, SignInGuard::Limits signInLimits)
    : store_(store), tokenLifetimeSecs_(tokenLifetimeSecs),
      signInGuard_(std::make_shared<SignInGuard>(signInLimits)) {}

// Rows marked false must equal the whole path, so "/loyalty-client" does not catch
// "/loyalty-client/load"; rows marked true match by prefix and need the trailing slash to leave
// just the organization's number.
const Api::Route Api::kRoutes[] = {
    {"POST", "/auth/login", false, &Api::signIn},
    {"POST", "/loyalty-client/load", false, &Api::loadPoints},
    {"POST", "/events-customer/verify", false, &Api::verifyTicket},
    {"POST", "/loyalty-client", false, &Api::registerCustomer},
    {"GET", "/loyalty-program/organization/", true, &Api::listPrograms},
    {"GET", "/events/organization/", true, &Api::listEvents},
};

HttpServer::Result Api::handle(const HttpRequest& request) {
    bool pathKnown = false;
    for (const Route& route : kRoutes) {
        const bool matches =
            route.prefix ? request.path.startsWith(route.path) : request.path == route.path;
        if (!matches) {
            continue;
        }
        // The rest is empty for an exact route; "/events/organization/7" hands "7" to
        // listEvents().
        if (request.method == route.method) {
            return (this->*route.handler)(request, request.path.mid(qstrlen(route.path)));
        }
        // The search goes on, as a later row may have the same path with another method. Only
        // after the last row does this become a 405, as for GET on "/auth/login".
        pathKnown = true;
    }
    return pathKnown ? problem(405, "method not allowed") : problem(404, "no such endpoint");
}

// Every write answers in the same order: who is calling (401/403), whether the body is
// readable (400), then the organization and the menu rule (403); only then the store.
// `check` turns the body into the call's fields or a 400; `write` gets the checked caller
// and fields and does the work.
template <typename Check, typename Write>
HttpResponse Api::guarded(const HttpRequest& request, Permission permission, Check check,
                          Write write) {
    Caller caller;
    if (auto refused = authorize(request, caller)) {
        return *refused;
    }
    const auto fields = check(request.body);
    if (const auto* refusal = std::get_if<BodyRefusal>(&fields)) {
        return problem(*refusal);
    }
    // The fields must be the first alternative of what check returns. The reference points into
    // the local variant, which lives until write has returned.
    const auto& checked = std::get<0>(fields);
    // The organization in the body is the sender's word; the one in the verified token decides.
    if (checked.organizationId != caller.organizationId) {
        return problem(403, "another organization");
    }
    if (!mayUseFeature(caller.claims, permission.feature)) {
        return problem(403, permission.refusal);
    }
    return write(caller, checked);
}

std::optional<HttpResponse> Api::authorize(const HttpRequest& request, Caller& caller) {
    const QByteArray header = request.header("authorization");
    // "bearer " is 7 characters, so a size of 8 is the least that leaves something for the token.
    // The scheme is compared in lower case, so "Bearer" and "BEARER" both do.
    if (header.size() < 8 || header.left(7).toLower() != "bearer ") {
        return problem(401, "a bearer token is required");
    }
    const jwt::Verified verified = jwt::verify(header.mid(7).trimmed(), store_.signingKey(),
                                               QDateTime::currentSecsSinceEpoch());
    if (!verified.claims) {
        return problem(401, verified.failure == jwt::Failure::Expired ? "token expired"
                                                                      : "invalid token");
    }
    const json& claims = *verified.claims;
    const auto org = claims.find("organizationId");
    const auto user = claims.find("userId");
    // A good signature does not prove the shape of the claims; the typed reads below would throw
    // on a missing or differently typed value.
    if (org == claims.end() || !org->is_number_integer() || user == claims.end() ||
        !user->is_string()) {
        return problem(401, "invalid token");
    }
    // An account whose e-mail is not confirmed signs in (the terminal shows why it
    // cannot go on) but may not act.
    const auto verifiedFlag = claims.find("emailVerified");
    if (verifiedFlag != claims.end() && verifiedFlag->is_boolean() && !verifiedFlag->get<bool>()) {
        return problem(403, "e-mail address not verified");
    }
    // Filled only after the last check, so a refused request leaves the caller at its defaults.
    caller.claims = claims;
    caller.organizationId = org->get<qint64>();
    caller.userId = QString::fromStdString(user->get<std::string>());
    return std::nullopt;
}

// Refusals are returned at once as plain responses, while an admitted attempt returns a future
// that the worker completes.
HttpServer::Result Api::signIn(const HttpRequest& request, const QByteArray&) {
    const auto body = checkSignInBody(request.body);
    if (const auto* refusal = std::get_if<BodyRefusal>(&body)) {
        return problem(*refusal);
    }
    const auto& [email, password] = std::get<SignInFields>(body);
    // The slow hash runs on a worker thread so that other terminals are served meanwhile.
    // An unknown e-mail is checked against a throwaway hash of the same cost, so that the
    // answer time does not tell which accounts exist.
    const QString account = email.trimmed();
    Store::Credentials found = store_.credentials(account);
    // Only Go leads to the job, which reports back through finished() with the same account and
    // peer; the other verdicts return without that report.
    switch (signInGuard_->admit(account, request.peer)) {
    case SignInGuard::Verdict::Throttled:
        return problem(429, "too many failed sign-ins, try again later");
    case SignInGuard::Verdict::Busy:
        return problem(503, "too many sign-ins at once, try again");
    case SignInGuard::Verdict::Go:
        break;
    }
    // Everything is captured by value, as the job may run after this call has returned and must
    // touch neither the request nor this object.
    return QtConcurrent::run([found = std::move(found), password = password.toUtf8(),
                              key = store_.signingKey(), lifetime = tokenLifetimeSecs_,
                              guard = signInGuard_, account, peer = request.peer] {
        const bool matches = found.hash.matches(password);
        // Reported before either answer is built, so the guard hears of successes and failures
        // alike. An unknown account counts as a failure whatever the throwaway hash says.
        guard->finished(account, peer, found.user && matches);
        // Both cases share one message, so the text does not tell them apart either.
        if (!found.user || !matches) {
            return problem(401, "wrong e-mail address or password");
        }
        const Store::User& user = *found.user;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // authorize() and mayUseFeature() read these claims by name and type, so a change here
        // must be made there too. Times are in seconds: issued at 1000 with a lifetime of 3600,
        // the token carries an "exp" of 4600.
        const json claims = {
            {"isAdmin", user.isAdmin},
            {"isSuperAdmin", user.isSuperAdmin},
            {"firstName", user.firstName.toStdString()},
            {"userId", user.id.toStdString()},
            {"email", user.email.toStdString()},
            {"organizationId", user.organizationId},
            {"features", user.features},
            {"permissions", user.permissions},
            {"emailVerified", user.emailVerified},
            {"iat", now},
            {"exp", now + lifetime},
        };
        const QByteArray token = jwt::sign(claims, key);
        return answer(200, json{{"access_token", token.toStdString()},
                                {"token_type", "Bearer"},
                                {"expires_in", lifetime}});
    });
}

HttpServer::Result Api::listPrograms(const HttpRequest& request, const QByteArray& org) {
    return list(request, true, org);
}

HttpServer::Result Api::listEvents(const HttpRequest& request, const QByteArray& org) {
    return list(request, false, org);
}

// Both lists differ only in the store call. Unlike the writes, they ask for no menu feature, just
// a valid token of the same organization.
HttpResponse Api::list(const HttpRequest& request, bool programs, const QByteArray& orgText) {
    Caller caller;
    if (auto refused = authorize(request, caller)) {
        return *refused;
    }
    bool ok = false;
    const qint64 org = orgText.toLongLong(&ok);
    // Eighteen digits always fit a qint64. A plus sign or a space is refused by itself, since
    // number parsing may tolerate it: "42" passes, "+42" does not.
    if (!ok || orgText.isEmpty() || orgText.size() > 18 || orgText.contains('+') ||
        orgText.contains(' ')) {
        return problem(404, "no such organization");
    }
    if (org != caller.organizationId) {
        return problem(403, "another organization");
    }
    const auto items = programs ? store_.programs(org) : store_.events(org);
    // No value means the read failed; an organization without items gives an empty list and a 200.
    if (!items) {
        return problem(500, "storage failure");
    }
    // Made an array explicitly, so that no items are sent as [] and not as null.
    json out = json::array();
    for (const Store::Named& item : *items) {
        out.push_back({{"id", item.id.toStdString()}, {"name", item.name.toStdString()}});
    }
    return answer(200, out);
}

HttpServer::Result Api::loadPoints(const HttpRequest& request, const QByteArray&) {
    return guarded(request, {kLoyaltyFeature, "no permission to load points"}, checkLoadBody,
                   [this](const Caller& caller, const LoadFields& load) {
                       const Store::LoadResult result =
                           store_.loadPoints(load.organizationId, load.programId, load.card,
                                             load.phone, load.points, caller.userId);
                       // No conflict text is given, so a Conflict from this call would be answered
                       // with 500.
                       return written(result.outcome,
                                      json{{"goalAchieved", result.goalAchieved},
                                           {"balanceScore", result.balanceScore},
                                           {"programGoal", result.programGoal}},
                                      "no such customer in this program");
                   });
}

HttpServer::Result Api::verifyTicket(const HttpRequest& request, const QByteArray&) {
    return guarded(request, {kTicketFeature, "no permission to check tickets"}, checkVerifyBody,
                   [this](const Caller& caller, const VerifyFields& verify) {
                       const Store::VerifyResult result = store_.verifyTicket(
                           verify.organizationId, verify.eventId, verify.code, verify.employee,
                           caller.userId, QDateTime::currentSecsSinceEpoch());
                       // The status follows the outcome alone; "valid" and "expired" travel in the
                       // body, so an Ok outcome with valid false is still a 201.
                       return written(result.outcome,
                                      json{{"valid", result.valid},
                                           {"expired", result.expired},
                                           {"entries", result.entries}},
                                      "no such event");
                   });
}

HttpServer::Result Api::registerCustomer(const HttpRequest& request, const QByteArray&) {
    return guarded(request, {kLoyaltyFeature, "no permission to register customers"},
                   checkCustomerBody, [this](const Caller& caller, const CustomerFields& c) {
                       // The values are matched by position, so their order must follow the
                       // members of Store::NewCustomer.
                       const Store::NewCustomer customer{
                           c.organizationId, c.programId,      c.name,        c.phone,
                           c.email,          c.optInMarketing, c.currentScore};
                       const Store::RegisterResult result =
                           store_.registerCustomer(customer, caller.userId);
                       // This is the one write that names a conflict, so a Conflict becomes a 409
                       // here. The id is sent as text: 12 goes out as "12".
                       return written(result.outcome,
                                      json{{"id", std::to_string(result.customerId)},
                                           {"cardNumber", result.cardNumber.toStdString()}},
                                      "no such program",
                                      "this phone number is already registered in the program");
                   });
}

} // namespace devbackend
