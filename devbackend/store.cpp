/*
 * Keeps accounts, loyalty cards and event tickets in SQLite through a named Qt connection. open()
 * must succeed first: it prepares the file, sets up the connection and tables, fills a new
 * database with demo data and loads the signing key that later calls hand out. The other methods
 * look the connection up again by name. Reads run as single statements, while a method that
 * changes points, tickets or customers takes the write lock, checks what it needs, writes, and
 * reports success only after the commit. Their results start as Failed, so an early return needs
 * no extra code to report a database error.
 */
#include "store.h"

#include "password_hash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace devbackend {

using json = nlohmann::ordered_json;

namespace {

// Compared with the number stored in meta when a file is opened. Raise it with a change to the
// tables: CREATE TABLE IF NOT EXISTS leaves an old table as it is, so only this number tells an
// old file from a new one.
constexpr int kSchemaVersion = 1;

// The false keeps Qt from opening a closed connection by itself; opening is left to Store::open().
// The returned object is a handle to the shared connection, not a new one.
QSqlDatabase db(const QString& name) {
    return QSqlDatabase::database(name, false);
}

// BEGIN IMMEDIATE takes the write lock up front, so a read-modify-write never races
// another writer; the destructor rolls back whatever was not committed.
class WriteTransaction {
  public:
    explicit WriteTransaction(const QSqlDatabase& database) : db_(database) {
        QSqlQuery q(db_);
        // When another connection holds the write lock, SQLite waits up to the busy_timeout set in
        // open() and then fails. open_ then stays false, so the caller has to ask isOpen() before
        // it reads or writes, and the destructor has nothing to roll back.
        open_ = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~WriteTransaction() {
        if (open_) {
            QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        }
    }
    bool isOpen() const { return open_; }
    bool commit() {
        QSqlQuery q(db_);
        if (!open_ || !q.exec(QStringLiteral("COMMIT"))) {
            return false;
        }
        // Cleared only after a successful COMMIT. If COMMIT fails, open_ stays true and the
        // destructor still rolls back, so the connection is not left inside a transaction.
        open_ = false;
        return true;
    }

  private:
    QSqlDatabase db_;
    bool open_ = false;
};

bool run(QSqlQuery& q) {
    return q.exec();
}

// Binds by position: the values must stand in the order of the question marks in the SQL. Values
// passed this way never become part of the SQL text. The query is returned unexecuted, so the
// caller runs it and handles failure.
QSqlQuery prepared(const QSqlDatabase& database, const QString& sql,
                   std::initializer_list<QVariant> values) {
    QSqlQuery q(database);
    q.prepare(sql);
    for (const QVariant& v : values) {
        q.addBindValue(v);
    }
    return q;
}

// Builds 16 digits, a fixed 4 followed by 15 random ones from the system generator. Nothing here
// makes the number unique; registerCustomer() looks for a clash before using it.
QString randomCardNumber() {
    QString out;
    auto* rng = QRandomGenerator::system();
    out += QChar(u'4'); // never a leading zero
    for (int i = 1; i < 16; ++i) {
        out += QChar(u'0' + rng->bounded(10));
    }
    return out;
}

} // namespace

// Only remembers the name; the connection itself is created in open(). Two stores alive at once
// need different names, since Qt replaces a connection when its name is added again.
Store::Store(QString connectionName) : connectionName_(std::move(connectionName)) {}

Store::~Store() {
    // False when open() was never called or gave up before it added the connection.
    if (QSqlDatabase::contains(connectionName_)) {
        {
            // Qt wants no handle to a connection left when it is removed, so the inner block
            // destroys d before removeDatabase() runs.
            QSqlDatabase d = db(connectionName_);
            d.close();
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

// On failure returns false with the reason in *error, so error must not be null. A failure after
// addDatabase() leaves the connection registered, and the destructor removes it.
bool Store::open(const QString& path, bool reset, const QByteArray& demoPassword,
                 int passwordIterations, QString* error) {
    const QFileInfo info(path);
    // The file holds password hashes and the token key: only its owner may read it.
    // A folder made here is private too; an existing one is left as it is.
    if (!QFileInfo::exists(info.absolutePath())) {
        if (!QDir().mkpath(info.absolutePath())) {
            *error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
            return false;
        }
        // On Unix a folder needs the execute permission to be entered, so the owner gets it along
        // with read and write.
        QFile::setPermissions(info.absolutePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (reset) {
        // The side files must go with the main one: SQLite could otherwise take a leftover journal
        // or write-ahead log as belonging to the new database at the same path. A file that does
        // not exist is passed over.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            QFile::remove(path + QLatin1String(suffix));
        }
    }
    {
        // Creates the file if it is missing, without emptying an existing one, so that the
        // permissions are set before SQLite writes any data. SQLite on Unix gives its side files
        // the permissions of the main file. The block closes this handle before SQLite opens the
        // path.
        QFile touch(path);
        if (!touch.open(QIODevice::ReadWrite)) {
            *error = QStringLiteral("cannot open %1: %2").arg(path, touch.errorString());
            return false;
        }
        touch.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    d.setDatabaseName(path);
    if (!d.open()) {
        *error = d.lastError().text();
        return false;
    }
    QSqlQuery q(d);
    // WAL mode is remembered in the file, but the other three settings belong to the connection
    // and must be set at each open. Without foreign_keys=ON SQLite would ignore the REFERENCES
    // clauses of the schema. The busy timeout is in milliseconds, so a blocked writer waits up to
    // five seconds.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                               "PRAGMA foreign_keys=ON", "PRAGMA busy_timeout=5000"}) {
        if (!q.exec(QLatin1String(pragma))) {
            *error = q.lastError().text();
            return false;
        }
    }
    // Must come before the version is read, because in a new file the meta table does not exist
    // yet.
    if (!createSchema(error)) {
        return false;
    }

    q.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'schema_version'"));
    // A stored version means that an earlier seed() was committed, since that row is written in
    // the same transaction as the demo data. Without the row the database is seeded, which also
    // covers a first start that stopped halfway.
    if (q.next()) {
        if (q.value(0).toInt() != kSchemaVersion) {
            *error =
                QStringLiteral("the database %1 has another schema; start with --reset").arg(path);
            return false;
        }
    } else if (!seed(demoPassword, passwordIterations, error)) {
        return false;
    }

    // Read back from the table for new and old files alike, so a key that seed() has just written
    // takes the same length check. The 32 bytes required are the length seed() generates.
    q.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'jwt_key'"));
    if (!q.next() || q.value(0).toByteArray().size() < 32) {
        *error = QStringLiteral("the database %1 has no signing key; start with --reset").arg(path);
        return false;
    }
    signingKey_ = q.value(0).toByteArray();

    // Unknown e-mails are checked against this throwaway hash, so a wrong address costs
    // as much time as a wrong password and does not reveal which accounts exist.
    dummyHash_ = PasswordHash::make(randomBytes(16), passwordIterations);
    return true;
}

// Can run at each open because existing tables are skipped. The statements are not in one
// transaction; if one fails, those before it stay, and the next open() adds the rest.
bool Store::createSchema(QString* error) {
    QSqlDatabase d = db(connectionName_);
    // Some lookups rely on these constraints. E-mails are unique and compared without regard to
    // ASCII case, so credentials() finds at most one account however the address is capitalised. A
    // phone is unique only within a program, so one person can hold a card in several, while a
    // card number is unique across all programs.
    const char* statements[] = {
        "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS organizations (id INTEGER PRIMARY KEY, name TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS users ("
        " id TEXT PRIMARY KEY,"
        " organization_id INTEGER NOT NULL REFERENCES organizations(id),"
        " email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " first_name TEXT NOT NULL,"
        " is_admin INTEGER NOT NULL, is_super_admin INTEGER NOT NULL,"
        " email_verified INTEGER NOT NULL,"
        " features TEXT NOT NULL, permissions TEXT NOT NULL,"
        " password_salt BLOB NOT NULL, password_iterations INTEGER NOT NULL,"
        " password_hash BLOB NOT NULL)",
        "CREATE TABLE IF NOT EXISTS programs ("
        " id TEXT PRIMARY KEY,"
        " organization_id INTEGER NOT NULL REFERENCES organizations(id),"
        " name TEXT NOT NULL, goal INTEGER NOT NULL CHECK (goal > 0), position INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS events ("
        " id TEXT PRIMARY KEY,"
        " organization_id INTEGER NOT NULL REFERENCES organizations(id),"
        " name TEXT NOT NULL, position INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS customers ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " program_id TEXT NOT NULL REFERENCES programs(id),"
        " name TEXT NOT NULL, phone TEXT NOT NULL, email TEXT,"
        " opt_in_marketing INTEGER NOT NULL,"
        " card_number TEXT NOT NULL UNIQUE,"
        " balance INTEGER NOT NULL, lifetime_points INTEGER NOT NULL DEFAULT 0,"
        " goals_reached INTEGER NOT NULL DEFAULT 0,"
        " created_by TEXT, created_at INTEGER NOT NULL,"
        " UNIQUE (program_id, phone))",
        "CREATE TABLE IF NOT EXISTS loads ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " customer_id INTEGER NOT NULL REFERENCES customers(id),"
        " points INTEGER NOT NULL, user_id TEXT NOT NULL, at INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS tickets ("
        " code TEXT PRIMARY KEY,"
        " event_id TEXT NOT NULL REFERENCES events(id),"
        " holder TEXT NOT NULL,"
        " entries_allowed INTEGER NOT NULL DEFAULT 1,"
        " entries_used INTEGER NOT NULL DEFAULT 0,"
        " expires_at INTEGER)",
        "CREATE TABLE IF NOT EXISTS ticket_entries ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " code TEXT NOT NULL REFERENCES tickets(code),"
        " employee TEXT NOT NULL, user_id TEXT NOT NULL, at INTEGER NOT NULL)",
    };
    QSqlQuery q(d);
    for (const char* sql : statements) {
        if (!q.exec(QLatin1String(sql))) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

// Writes all demo data in one transaction, so a failure leaves no half-filled database and the
// next open() can seed again. Organizations go in before users, programs and events, and those
// before customers and tickets, because foreign keys are enforced.
bool Store::seed(const QByteArray& demoPassword, int passwordIterations, QString* error) {
    QSqlDatabase d = db(connectionName_);
    WriteTransaction tx(d);
    if (!tx.isOpen()) {
        *error = d.lastError().text();
        return false;
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    constexpr qint64 kOrg = 1001;
    bool ok = true;
    // After the first failure ok stays false, so later calls do not run their statement and *error
    // keeps the first cause. This lets the code below go on without checking each insert.
    auto exec = [&](const QString& sql, std::initializer_list<QVariant> values) {
        QSqlQuery q = prepared(d, sql, values);
        if (ok && !q.exec()) {
            ok = false;
            *error = q.lastError().text();
        }
    };

    // Each seeding makes a new key, so signingKey() changes after a reset.
    exec(QStringLiteral("INSERT INTO meta (key, value) VALUES ('jwt_key', ?)"), {randomBytes(32)});
    exec(QStringLiteral("INSERT INTO organizations (id, name) VALUES (?, ?)"),
         {kOrg, QStringLiteral("Karoo Coffee & Live")});

    struct DemoUser {
        const char* email;
        const char* firstName;
        bool isAdmin;
        bool isSuperAdmin;
        bool verified;
        // Stored as JSON text and parsed again by credentials(). An account without entries uses
        // json::object() because empty braces would make a JSON null instead of an empty object.
        json features;
        json permissions;
    };
    const DemoUser users[] = {
        {"owner@example.com", "Olivia", false, true, true, json::object(), json::object()},
        {"manager@example.com",
         "Marco",
         true,
         false,
         true,
         {{"lll", 1}, {"eal", 1}},
         json::object()},
        {"staff@example.com",
         "Sam",
         false,
         false,
         true,
         {{"lll", 1}, {"eal", 1}},
         {{"lll", 2}, {"eal", 2}}},
        {"door@example.com", "Dineo", false, false, true, {{"eal", 1}}, {{"eal", 16}}},
        {"trainee@example.com", "Tebogo", false, false, true, {{"lll", 1}}, {{"lll", 4}}},
        {"unverified@example.com",
         "Uma",
         false,
         false,
         false,
         {{"lll", 1}, {"eal", 1}},
         {{"lll", 2}, {"eal", 2}}},
    };
    for (const DemoUser& u : users) {
        // The iteration count is stored in each row beside salt and hash. For dummyHash_ to cost
        // as much as these hashes, later opens have to pass the count used here.
        const PasswordHash h = PasswordHash::make(demoPassword, passwordIterations);
        exec(QStringLiteral("INSERT INTO users (id, organization_id, email, first_name, is_admin,"
                            " is_super_admin, email_verified, features, permissions,"
                            " password_salt, password_iterations, password_hash)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QUuid::createUuid().toString(QUuid::WithoutBraces), kOrg,
              QString::fromLatin1(u.email), QString::fromLatin1(u.firstName), u.isAdmin,
              u.isSuperAdmin, u.verified, QString::fromStdString(u.features.dump()),
              QString::fromStdString(u.permissions.dump()), h.salt, h.iterations, h.hash});
    }

    exec(QStringLiteral("INSERT INTO programs (id, organization_id, name, goal, position)"
                        " VALUES ('prog-coffee', ?, 'Coffee Card', 10, 1),"
                        " ('prog-lunch', ?, 'Lunch Club', 5, 2)"),
         {kOrg, kOrg});
    exec(QStringLiteral("INSERT INTO events (id, organization_id, name, position)"
                        " VALUES ('evt-jazz', ?, 'Jazz on the Lawn', 1),"
                        " ('evt-market', ?, 'Night Market', 2)"),
         {kOrg, kOrg});

    struct DemoCustomer {
        const char* program;
        const char* name;
        const char* phone;
        const char* card;
        int balance;
    };
    // Balances are set directly, without rows in loads, and lifetime_points starts at its default
    // of 0. The 9 on a goal of 10 and the 4 on a goal of 5 are one point short, so a load of 1
    // shows a goal being reached.
    const DemoCustomer customers[] = {
        {"prog-coffee", "Thandi Nkosi", "27821234567", "4000123412340001", 3},
        {"prog-coffee", "Pieter van Wyk", "27831234567", "4000123412340002", 9},
        {"prog-coffee", "Aisha Patel", "27721234567", "4000123412340003", 0},
        {"prog-lunch", "Thandi Nkosi", "27821234567", "4000123412340011", 4},
        {"prog-lunch", "Sipho Dlamini", "27611234567", "4000123412340012", 0},
    };
    for (const DemoCustomer& c : customers) {
        exec(QStringLiteral("INSERT INTO customers (program_id, name, phone, email,"
                            " opt_in_marketing, card_number, balance, created_at)"
                            " VALUES (?, ?, ?, NULL, 0, ?, ?, ?)"),
             {QString::fromLatin1(c.program), QString::fromUtf8(c.name),
              QString::fromLatin1(c.phone), QString::fromLatin1(c.card), c.balance, now});
    }

    // In seconds, like the other times in the database: 365 * 24 * 3600 = 31,536,000.
    constexpr qint64 kYear = 365 * 24 * 3600;
    struct DemoTicket {
        const char* code;
        const char* event;
        const char* holder;
        int allowed;
        int used;
        qint64 expiresAt;
    };
    // Covers the answers verifyTicket() can give: fresh tickets, one for four entries, one that
    // expired a day ago, and one whose single entry is used. The tickets of the second event also
    // serve to show that a code is not valid at another event.
    const DemoTicket tickets[] = {
        {"JAZZVALID0000001", "evt-jazz", "Lerato M.", 1, 0, now + kYear},
        {"JAZZVALID0000002", "evt-jazz", "Johan B.", 1, 0, now + kYear},
        {"JAZZGROUP0000004", "evt-jazz", "Naidoo family", 4, 0, now + kYear},
        {"JAZZEXPIRED00001", "evt-jazz", "Kagiso R.", 1, 0, now - 24 * 3600},
        {"JAZZUSEDUP000001", "evt-jazz", "Anele Z.", 1, 1, now + kYear},
        {"MRKTVALID0000001", "evt-market", "Ruan S.", 1, 0, now + kYear},
        {"MRKTVALID0000002", "evt-market", "Zanele K.", 2, 0, now + kYear},
    };
    for (const DemoTicket& t : tickets) {
        exec(QStringLiteral("INSERT INTO tickets (code, event_id, holder, entries_allowed,"
                            " entries_used, expires_at) VALUES (?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(t.code), QString::fromLatin1(t.event),
              QString::fromLatin1(t.holder), t.allowed, t.used, t.expiresAt});
    }
    exec(QStringLiteral("INSERT INTO meta (key, value) VALUES ('schema_version', ?)"),
         {kSchemaVersion});
    // Returning without commit() lets the destructor of tx roll everything back.
    if (!ok) {
        return false;
    }
    if (!tx.commit()) {
        *error = d.lastError().text();
        return false;
    }
    return true;
}

// An unknown address and a failed query look the same to the caller: no user, and dummyHash_ to
// check the password against. The caller must therefore run the check either way and accept only
// when a user is present as well.
Store::Credentials Store::credentials(const QString& email) {
    QSqlQuery q = prepared(db(connectionName_),
                           QStringLiteral("SELECT id, organization_id, email, first_name, is_admin,"
                                          " is_super_admin, email_verified, features, permissions,"
                                          " password_salt, password_iterations, password_hash"
                                          " FROM users WHERE email = ?"),
                           {email});
    if (!run(q) || !q.next()) {
        return {std::nullopt, dummyHash_};
    }
    User u;
    u.id = q.value(0).toString();
    u.organizationId = q.value(1).toLongLong();
    u.email = q.value(2).toString();
    u.firstName = q.value(3).toString();
    u.isAdmin = q.value(4).toBool();
    u.isSuperAdmin = q.value(5).toBool();
    u.emailVerified = q.value(6).toBool();
    // The last argument turns exceptions off. Unreadable text then gives a discarded value, which
    // is not an object and is replaced below by an empty one, so the account simply has no entries
    // and callers can rely on getting an object.
    u.features = json::parse(q.value(7).toString().toStdString(), nullptr, false);
    u.permissions = json::parse(q.value(8).toString().toStdString(), nullptr, false);
    if (!u.features.is_object()) {
        u.features = json::object();
    }
    if (!u.permissions.is_object()) {
        u.permissions = json::object();
    }
    return {std::move(u),
            PasswordHash{q.value(9).toByteArray(), q.value(10).toInt(), q.value(11).toByteArray()}};
}

// An empty vector means there are no accounts; nullopt means the query failed.
std::optional<std::vector<PasswordHash>> Store::passwordHashes() {
    QSqlQuery q = prepared(
        db(connectionName_),
        QStringLiteral("SELECT password_salt, password_iterations, password_hash FROM users"), {});
    if (!run(q)) {
        return std::nullopt;
    }
    std::vector<PasswordHash> out;
    while (q.next()) {
        out.push_back({q.value(0).toByteArray(), q.value(1).toInt(), q.value(2).toByteArray()});
    }
    return out;
}

// A table name cannot be bound as a value, so it is put into the SQL text. It must stay a fixed
// name from this class, never input, and the table needs the columns id, name, organization_id and
// position. Ordering by id after position keeps the order stable when two positions are equal. An
// organization without rows gives an empty vector, not nullopt.
std::optional<std::vector<Store::Named>> Store::listNamed(const char* table,
                                                          qint64 organizationId) {
    QSqlQuery q = prepared(db(connectionName_),
                           QStringLiteral("SELECT id, name FROM %1 WHERE organization_id = ?"
                                          " ORDER BY position, id")
                               .arg(QLatin1String(table)),
                           {organizationId});
    if (!run(q)) {
        return std::nullopt;
    }
    std::vector<Named> out;
    while (q.next()) {
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    }
    return out;
}

std::optional<std::vector<Store::Named>> Store::programs(qint64 organizationId) {
    return listNamed("programs", organizationId);
}

std::optional<std::vector<Store::Named>> Store::events(qint64 organizationId) {
    return listNamed("events", organizationId);
}

// Finds the card, works out the new balance and writes it together with a ledger row, all under
// one write lock. The lock is taken before the balance is read; otherwise two loads could start
// from the same balance and one would be lost.
Store::LoadResult Store::loadPoints(qint64 organizationId, const QString& programId,
                                    const std::optional<QString>& cardNumber,
                                    const std::optional<QString>& phoneNumber, qint64 points,
                                    const QString& userId) {
    LoadResult result;
    QSqlDatabase d = db(connectionName_);
    WriteTransaction tx(d);
    if (!tx.isOpen()) {
        return result;
    }
    // The column name is one of two fixed strings, so putting it into the SQL brings in no input.
    // If both were given the card number would win; with neither, phoneNumber would be
    // dereferenced while empty, hence the rule that exactly one is set.
    const QString column = cardNumber ? QStringLiteral("card_number") : QStringLiteral("phone");
    // The join ties the program to the organization, so a card in another organization's program
    // is reported as NotFound, just like an unknown card. The unique constraints allow at most one
    // matching row.
    QSqlQuery find =
        prepared(d,
                 QStringLiteral("SELECT c.id, c.balance, p.goal FROM customers c"
                                " JOIN programs p ON p.id = c.program_id"
                                " WHERE p.id = ? AND p.organization_id = ? AND c.%1 = ?")
                     .arg(column),
                 {programId, organizationId, cardNumber ? *cardNumber : *phoneNumber});
    if (!run(find)) {
        return result;
    }
    if (!find.next()) {
        result.outcome = Outcome::NotFound;
        return result;
    }
    const qint64 customerId = find.value(0).toLongLong();
    const qint64 previous = find.value(1).toLongLong();
    const qint64 goal = find.value(2).toLongLong();
    // A card that reached the goal was redeemed: the next load starts a fresh one.
    const qint64 balance = (previous >= goal ? 0 : previous) + points;
    // With a goal of 10 and a balance of 9, a load of 3 gives 12 and reaches the goal. A following
    // load of 2 finds 12 >= 10, starts from 0 and gives 2, so the two points above the goal are
    // not carried over.
    const bool achieved = balance >= goal;

    // lifetime_points grows by the loaded points and is not reset with the balance, so it keeps
    // counting across cards. goals_reached grows by one for each load that ends at or above the
    // goal.
    QSqlQuery update = prepared(
        d,
        QStringLiteral("UPDATE customers SET balance = ?, lifetime_points = lifetime_points + ?,"
                       " goals_reached = goals_reached + ? WHERE id = ?"),
        {balance, points, achieved ? 1 : 0, customerId});
    QSqlQuery ledger = prepared(
        d,
        QStringLiteral("INSERT INTO loads (customer_id, points, user_id, at) VALUES (?, ?, ?, ?)"),
        {customerId, points, userId, QDateTime::currentSecsSinceEpoch()});
    // Stops at the first failure. The update and the ledger row are kept together or not at all,
    // and the result is still Failed with zero values.
    if (!run(update) || !run(ledger) || !tx.commit()) {
        return result;
    }
    result = {Outcome::Ok, achieved, balance, goal};
    return result;
}

// Ok as outcome means only that the ticket could be judged; valid says whether to let the holder
// in. NotFound is about the event, not the ticket. An entry is counted only when the ticket is
// accepted.
Store::VerifyResult Store::verifyTicket(qint64 organizationId, const QString& eventId,
                                        const QString& code, const QString& employee,
                                        const QString& userId, qint64 nowSecs) {
    VerifyResult result;
    QSqlDatabase d = db(connectionName_);
    WriteTransaction tx(d);
    if (!tx.isOpen()) {
        return result;
    }
    QSqlQuery event =
        prepared(d, QStringLiteral("SELECT 1 FROM events WHERE id = ? AND organization_id = ?"),
                 {eventId, organizationId});
    if (!run(event)) {
        return result;
    }
    if (!event.next()) {
        result.outcome = Outcome::NotFound;
        return result;
    }
    QSqlQuery ticket =
        prepared(d,
                 QStringLiteral("SELECT entries_allowed, entries_used, expires_at FROM tickets"
                                " WHERE code = ? AND event_id = ?"),
                 {code, eventId});
    if (!run(ticket)) {
        return result;
    }
    result.outcome = Outcome::Ok;
    if (!ticket.next()) {
        return result; // an unknown code, or one of another event: simply not valid
    }
    const qint64 allowed = ticket.value(0).toLongLong();
    const qint64 used = ticket.value(1).toLongLong();
    // A ticket without an expiry never expires. One whose expiry equals nowSecs already counts as
    // expired.
    result.expired = !ticket.value(2).isNull() && ticket.value(2).toLongLong() <= nowSecs;
    result.entries = used;
    // A ticket for 4 entries with 3 used passes and then reports 4; the next attempt sees 4 >= 4
    // and is refused, still reporting 4. Nothing has been written at this point, so the rollback
    // on return changes nothing.
    if (result.expired || used >= allowed) {
        return result;
    }
    // The write lock has been held since before entries_used was read, so the count cannot have
    // moved and used + 1 below matches the stored value. Two scans of a single-entry ticket at the
    // same moment therefore let only one in.
    QSqlQuery count = prepared(
        d, QStringLiteral("UPDATE tickets SET entries_used = entries_used + 1 WHERE code = ?"),
        {code});
    QSqlQuery entry =
        prepared(d,
                 QStringLiteral("INSERT INTO ticket_entries (code, employee, user_id, at)"
                                " VALUES (?, ?, ?, ?)"),
                 {code, employee, userId, nowSecs});
    if (!run(count) || !run(entry) || !tx.commit()) {
        // The outcome was set to Ok above, so it must be put back here. valid is still false,
        // since it is set only after the commit.
        result.outcome = Outcome::Failed;
        return result;
    }
    result.valid = true;
    result.entries = used + 1;
    return result;
}

// Checks the program and the phone, draws a free card number and inserts the customer, all under
// one write lock, so what the checks found still holds at the insert.
Store::RegisterResult Store::registerCustomer(const NewCustomer& c, const QString& userId) {
    RegisterResult result;
    QSqlDatabase d = db(connectionName_);
    WriteTransaction tx(d);
    if (!tx.isOpen()) {
        return result;
    }
    QSqlQuery program =
        prepared(d, QStringLiteral("SELECT 1 FROM programs WHERE id = ? AND organization_id = ?"),
                 {c.programId, c.organizationId});
    if (!run(program)) {
        return result;
    }
    if (!program.next()) {
        result.outcome = Outcome::NotFound;
        return result;
    }
    // The unique constraint would also stop a duplicate, but only as a failed insert. Asking first
    // lets the caller tell Conflict from a database error.
    QSqlQuery existing =
        prepared(d, QStringLiteral("SELECT 1 FROM customers WHERE program_id = ? AND phone = ?"),
                 {c.programId, c.phone});
    if (!run(existing)) {
        return result;
    }
    if (existing.next()) {
        result.outcome = Outcome::Conflict;
        return result;
    }
    // A number already in use costs one attempt. After eight clashes the loop ends and the result
    // is Failed, so it cannot run forever.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString card = randomCardNumber();
        QSqlQuery taken =
            prepared(d, QStringLiteral("SELECT 1 FROM customers WHERE card_number = ?"), {card});
        if (!run(taken)) {
            return result;
        }
        if (taken.next()) {
            continue;
        }
        // currentScore becomes the opening balance without a row in loads, and lifetime_points and
        // goals_reached start at their default of 0. A missing e-mail is bound as a null value, so
        // the column holds NULL rather than an empty text.
        QSqlQuery insert = prepared(
            d,
            QStringLiteral("INSERT INTO customers (program_id, name, phone, email,"
                           " opt_in_marketing, card_number, balance, created_by, created_at)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {c.programId, c.name, c.phone,
             c.email ? QVariant(*c.email) : QVariant(QMetaType::fromType<QString>()),
             c.optInMarketing, card, c.currentScore, userId, QDateTime::currentSecsSinceEpoch()});
        if (!run(insert)) {
            return result;
        }
        const qint64 id = insert.lastInsertId().toLongLong();
        // The id and card number are handed out only after the commit, so a caller never receives
        // a card that was not stored.
        if (!tx.commit()) {
            return result;
        }
        return {Outcome::Ok, id, card};
    }
    return result;
}

// Gives nullopt both for an unknown card and for a failed query. It does not filter by
// organization, unlike loadPoints().
std::optional<Store::CustomerBalance> Store::balanceByCard(const QString& programId,
                                                           const QString& cardNumber) {
    QSqlQuery q =
        prepared(db(connectionName_),
                 QStringLiteral("SELECT balance, lifetime_points, goals_reached"
                                " FROM customers WHERE program_id = ? AND card_number = ?"),
                 {programId, cardNumber});
    if (!run(q) || !q.next()) {
        return std::nullopt;
    }
    return CustomerBalance{q.value(0).toLongLong(), q.value(1).toLongLong(),
                           q.value(2).toLongLong()};
}

} // namespace devbackend
