#pragma once
// Where the scores are kept: an SQLite file, the default for one machine, or a PostgreSQL
// database that several server processes share, written as
// postgresql://user:password@host:port/dbname?option=value. Parts left out of the address
// are left to libpq, which then reads PGPASSWORD, ~/.pgpass or a local socket.

#include <QSqlDatabase>
#include <QString>

struct QORStoreLocation {
    enum Kind { SQLite, PostgreSQL };

    Kind Engine = SQLite;
    // The file of an SQLite store.
    QString Path;
    QString Host;
    int Port = -1;
    QString User;
    QString Password;
    QString Database;
    // libpq's own options, as QPSQL takes them: "key=value;key=value".
    QString Options;

    // False, with the reason in error, when the text names no store.
    static bool Parse(const QString& text, QORStoreLocation& location, QString& error);
    // How messages name the store: never with the password.
    QString Display() const;
    // A connection of that name, set up and not yet opened.
    QSqlDatabase AddConnection(const QString& name) const;
};
