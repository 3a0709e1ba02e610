#include "server/qorservercommandline.h"

#include "net/qorprotocol.h"
#include "server/qorstorelocation.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <optional>

#include <sodium.h>

namespace {

std::optional<int> ParseCount(const QString& text, int min, int max) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// An IP address, or localhost for the loopback one.
std::optional<QHostAddress> ParseAddress(const QString& text) {
    if (text == QStringLiteral("localhost"))
        return QHostAddress(QHostAddress::LocalHost);
    QHostAddress address;
    if (!address.setAddress(text))
        return std::nullopt;
    return address;
}

QORServerCommandLine Failure(const QString& text) {
    QORServerCommandLine line;
    line.What = QORServerCommandLine::Fail;
    line.Text = text;
    return line;
}

} // namespace

QString DefaultDatabasePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("scores.sqlite"));
}

QORServerCommandLine ParseServerCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Quelmora score server. Its operator's commands work on the --db "
                       "store while servers run on it."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("TCP port, 0 for any free one (default %1).").arg(QORProtocol::DefaultPort),
        QStringLiteral("n"), QString::number(QORProtocol::DefaultPort));
    const QCommandLineOption db(
        QStringLiteral("db"),
        QStringLiteral("SQLite file (default scores.sqlite in the per-user data folder), or a "
                       "shared PostgreSQL database: postgresql://user:password@host:port/dbname."),
        QStringLiteral("file|url"));
    const QCommandLineOption copyDb(
        QStringLiteral("copy-db"),
        QStringLiteral("Copy every account and result from this store into the empty store "
                       "given after it, then exit."),
        QStringLiteral("from"));
    const QCommandLineOption minShuffles(
        QStringLiteral("min-shuffles"),
        QStringLiteral("Shuffle turns a result needs to be ranked (default 20). The "
                       "operator's commands below need the one the servers run with."),
        QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption rows(QStringLiteral("rows"),
                                  QStringLiteral("Rows of the top list (default 100)."),
                                  QStringLiteral("n"), QStringLiteral("100"));
    const QCommandLineOption loginTimeout(
        QStringLiteral("login-timeout"),
        QStringLiteral("Seconds a connection has to log in before it is closed (default 30)."),
        QStringLiteral("s"), QStringLiteral("30"));
    const QCommandLineOption argonOps(
        QStringLiteral("argon2-ops"),
        QStringLiteral("Argon2id passes of a new password hash (default %1).")
            .arg(QORPasswordCost().Ops),
        QStringLiteral("n"), QString::number(QORPasswordCost().Ops));
    const QCommandLineOption argonMemory(
        QStringLiteral("argon2-memory"),
        QStringLiteral("Argon2id memory of a new password hash in KiB (default %1).")
            .arg(QORPasswordCost().MemoryKiB),
        QStringLiteral("kib"), QString::number(QORPasswordCost().MemoryKiB));
    const QCommandLineOption verifiedOnly(
        QStringLiteral("verified-only"),
        QStringLiteral("Take no results but verified solves: CUBE_TIMERESULT is ignored."));
    const QCommandLineOption http(
        QStringLiteral("http"),
        QStringLiteral("Serve the lists as read-only web pages and JSON on this TCP port, 0 for "
                       "any free one (default: no web pages)."),
        QStringLiteral("n"));
    const QCommandLineOption httpListen(
        QStringLiteral("http-listen"),
        QStringLiteral("Address the web pages listen on (default the --listen address)."),
        QStringLiteral("address"));
    parser.addPositionalArgument(QStringLiteral("to"), QStringLiteral("The target of --copy-db."),
                                 QStringLiteral("[to]"));
    parser.addOptions({listen, port, db, copyDb, minShuffles, rows, loginTimeout, argonOps,
                       argonMemory, verifiedOnly, http, httpListen});
    // The operator's commands, each with its help text; the name is the command's own.
    const QString afterwards = QStringLiteral(" Then exit.");
    const std::pair<QORModeration::Command, QString> commands[] = {
        {QORModeration::ListResults,
         QStringLiteral("Print the account of that name and a table of its results.")},
        {QORModeration::RemoveResult,
         QStringLiteral("Delete the result of that id; its player's next best takes its place.")},
        {QORModeration::Ban, QStringLiteral("Ban the account: its logins and results are "
                                            "refused, and it leaves both top lists.")},
        {QORModeration::Unban, QStringLiteral("Lift the account's ban; its results count again.")},
        {QORModeration::Held,
         QStringLiteral("Print the verified solves held for review (too fast to trust unseen).")},
        {QORModeration::Approve, QStringLiteral("Put the held solve of that id on the lists.")},
    };
    QList<QCommandLineOption> moderation;
    for (const auto& [command, text] : commands) {
        const bool byId =
            command == QORModeration::RemoveResult || command == QORModeration::Approve;
        moderation << QCommandLineOption(ModerationName(command), text + afterwards,
                                         command == QORModeration::Held ? QString()
                                         : byId                         ? QStringLiteral("id")
                                                                        : QStringLiteral("name"));
        parser.addOption(moderation.last());
    }

    if (!parser.parse(arguments))
        return Failure(parser.errorText());
    if (parser.isSet(help)) {
        QORServerCommandLine line;
        line.What = QORServerCommandLine::ShowHelp;
        line.Text = parser.helpText();
        return line;
    }
    const QStringList positional = parser.positionalArguments();
    QORServerCommandLine line;
    if (parser.isSet(copyDb)) {
        if (positional.size() != 1 || parser.value(copyDb).isEmpty() || positional[0].isEmpty())
            return Failure(
                QStringLiteral("--copy-db needs a store to copy from and one to copy to"));
        line.What = QORServerCommandLine::Copy;
        line.CopyFrom = parser.value(copyDb);
        line.CopyTo = positional[0];
    } else if (!positional.isEmpty()) {
        return Failure(QStringLiteral("unexpected argument: ") + positional[0]);
    }
    for (qsizetype i = 0; i < moderation.size(); ++i) {
        const QCommandLineOption& option = moderation[i];
        if (!parser.isSet(option))
            continue;
        const QString name = option.names().constFirst();
        if (line.What != QORServerCommandLine::Run)
            return Failure(QStringLiteral("--%1 cannot be combined with --%2")
                               .arg(name, line.What == QORServerCommandLine::Copy
                                              ? QStringLiteral("copy-db")
                                              : ModerationName(line.Moderation.What)));
        line.What = QORServerCommandLine::Moderate;
        line.Moderation.What = commands[i].first;
        const QString value = parser.value(option);
        if (option.valueName() == QStringLiteral("id")) {
            bool ok = false;
            line.Moderation.Result = value.toLongLong(&ok);
            if (!ok || line.Moderation.Result <= 0)
                return Failure(QStringLiteral("--%1 needs a result id as --list-results or "
                                              "--held print it")
                                   .arg(name));
        } else if (option.valueName() == QStringLiteral("name") && value.isEmpty()) {
            return Failure(QStringLiteral("--%1 needs an account name").arg(name));
        }
        line.Moderation.Name = value;
    }

    QORServerOptions& options = line.Options;
    const QString address = parser.value(listen);
    const std::optional<QHostAddress> listenAddress = ParseAddress(address);
    if (!listenAddress)
        return Failure(QStringLiteral("--listen needs an IP address, not ") + address);
    options.Address = *listenAddress;
    const std::optional<QHostAddress> httpAddress =
        parser.isSet(httpListen) ? ParseAddress(parser.value(httpListen)) : listenAddress;
    if (!httpAddress)
        return Failure(QStringLiteral("--http-listen needs an IP address, not ") +
                       parser.value(httpListen));
    options.HttpAddress = *httpAddress;
    if (parser.isSet(http)) {
        const std::optional<int> httpPort = ParseCount(parser.value(http), 0, 65535);
        if (!httpPort)
            return Failure(QStringLiteral("--http needs a number from 0 to 65535"));
        options.HttpPort = quint16(*httpPort);
    }
    const std::optional<int> portNumber = ParseCount(parser.value(port), 0, 65535);
    if (!portNumber)
        return Failure(QStringLiteral("--port needs a number from 0 to 65535"));
    options.Port = quint16(*portNumber);
    const std::optional<int> minimum = ParseCount(parser.value(minShuffles), 0, QORProtocol::MaxShuffles);
    if (!minimum)
        return Failure(
            QStringLiteral("--min-shuffles needs a number from 0 to %1").arg(QORProtocol::MaxShuffles));
    options.MinShuffles = *minimum;
    const std::optional<int> rowCount = ParseCount(parser.value(rows), 1, 10000);
    if (!rowCount)
        return Failure(QStringLiteral("--rows needs a number from 1 to 10000"));
    options.Rows = *rowCount;
    const std::optional<int> seconds = ParseCount(parser.value(loginTimeout), 1, 86400);
    if (!seconds)
        return Failure(QStringLiteral("--login-timeout needs a number of seconds from 1 to 86400"));
    options.LoginTimeoutMs = *seconds * 1000;
    // At least libsodium's least cost; at most a cost that ends within seconds and 4 GiB.
    constexpr int MinMemoryKiB = crypto_pwhash_MEMLIMIT_MIN / 1024;
    const std::optional<int> ops =
        ParseCount(parser.value(argonOps), crypto_pwhash_OPSLIMIT_MIN, 100);
    const std::optional<int> memory =
        ParseCount(parser.value(argonMemory), MinMemoryKiB, 4 * 1024 * 1024 - 1);
    if (!ops || !memory)
        return Failure(QStringLiteral("--argon2-ops needs 1 to 100 and --argon2-memory %1 to "
                                      "4194303")
                           .arg(MinMemoryKiB));
    options.PasswordCost = {*ops, *memory};
    options.VerifiedOnly = parser.isSet(verifiedOnly);
    // A copy names its stores itself, and needs no default folder made.
    if (line.What == QORServerCommandLine::Copy)
        return line;
    options.DatabasePath = parser.isSet(db) ? parser.value(db) : DefaultDatabasePath();
    // A store that cannot be named is a mistake in the command line, told before anything runs.
    QORStoreLocation location;
    QString error;
    if (!QORStoreLocation::Parse(options.DatabasePath, location, error))
        return Failure(error);
    return line;
}
