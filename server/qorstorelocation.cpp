#include "server/qorstorelocation.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

bool IsDatabaseAddress(const QString& text) {
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

} // namespace

bool QORStoreLocation::Parse(const QString& text, QORStoreLocation& location, QString& error) {
    location = QORStoreLocation();
    if (!IsDatabaseAddress(text)) {
        location.Path = text;
        if (text.isEmpty())
            error = QStringLiteral("--db needs a file name or a postgresql:// address");
        return !text.isEmpty();
    }
    const QUrl url(text, QUrl::StrictMode);
    // The message leaves the address out, as it may hold the password.
    const QString database = url.path(QUrl::FullyDecoded).mid(1);
    if (!url.isValid() || database.isEmpty() || database.contains(QLatin1Char('/'))) {
        error = QStringLiteral("a PostgreSQL address reads postgresql://user:password@host:port/"
                               "dbname, with characters such as @ : / % written as %XX");
        return false;
    }
    location.Engine = PostgreSQL;
    location.Host = url.host(QUrl::FullyDecoded);
    location.Port = url.port(-1);
    location.User = url.userName(QUrl::FullyDecoded);
    location.Password = url.password(QUrl::FullyDecoded);
    location.Database = database;
    QStringList options;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        options << key + QLatin1Char('=') + value;
    location.Options = options.join(QLatin1Char(';'));
    return true;
}

QString QORStoreLocation::Display() const {
    if (Engine == SQLite)
        return Path;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(User);
    url.setHost(Host);
    url.setPort(Port);
    url.setPath(QLatin1Char('/') + Database);
    return url.toString();
}

QSqlDatabase QORStoreLocation::AddConnection(const QString& name) const {
    QSqlDatabase db = QSqlDatabase::addDatabase(
        Engine == SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
    db.setDatabaseName(Engine == SQLite ? Path : Database);
    if (Engine == PostgreSQL) {
        db.setHostName(Host);
        db.setPort(Port);
        db.setUserName(User);
        db.setPassword(Password);
        db.setConnectOptions(Options);
    }
    return db;
}
