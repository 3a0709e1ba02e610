#include "serverharness.h"
#include <QFile>

using ServerProcess = ServerTest;

// What was stored survives a kill. What the file refuses while another process holds its lock
// waits while others are served, and is written once the lock has gone or named at the end.
TEST_F(ServerProcess, noAnsweredResultIsLostWithoutAWord) {
    QORTestClient first, client;
    ASSERT_TRUE(first.Connect(Launch()));
    // The answer to the login comes after the result before it has been stored.
    const QByteArray messages = "CUBE_REGISTER;player;pw" + ResultBytes("player", 300, 25);
    ASSERT_EQ(first.Ask(messages + "CUBE_LOGIN;player;pw", 2 * Ok.size()), Ok + Ok);
    EXPECT_TRUE(QFile::exists(Path + "-wal")) << "the file is in write-ahead-log mode";
    Process.kill();
    ASSERT_TRUE(Process.waitForFinished() && Launch());
    Process.terminate();
    ASSERT_TRUE(Process.waitForFinished());
    EXPECT_EQ(Process.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(Path + "-wal")) << "a terminate folds the log into the file";
    const quint16 port = Launch();
    ASSERT_TRUE(client.Connect(port));
    const OutsideConnection lock(Path);
    for (const int seconds : {41, 42}) {
        ASSERT_TRUE(lock.Run("BEGIN IMMEDIATE"));
        ASSERT_EQ(
            client.Ask(ResultBytes("player", seconds, 25) + "CUBE_LOGIN;player;pw", Ok.size()), Ok);
        // No account meanwhile, and no verdict either: the connection closes.
        QORTestClient other;
        ASSERT_TRUE(other.Connect(port, 2));
        other.Send("CUBE_REGISTER;bob;pw");
        EXPECT_TRUE(other.WaitForClose() && other.Received.isEmpty()) << other.Received.data();
        if (seconds == 41) {
            ASSERT_TRUE(lock.Run("ROLLBACK") && Store.Open(Path, 20));
            EXPECT_TRUE(WaitUntil([&] { return Store.ResultCount() == 2; }));
        }
    }
    Process.terminate();
    ASSERT_TRUE(Process.waitForFinished());
    EXPECT_EQ(Process.exitCode(), 1);
    EXPECT_EQ(Process.readAllStandardError(),
              "quelmora-server: could not write the result of player: 42 s, 25 shuffles, " +
                  QDate::currentDate().toString(Qt::ISODate).toLatin1() + '\n');
}

TEST_F(ServerProcess, aServerThatCannotServeSaysWhyAndExitsWithAnError) {
    ASSERT_TRUE(Start());
    const QString busy = QString::number(Port());
    QFile junk(Dir.filePath(QStringLiteral("junk.sqlite")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly) && junk.write("junk") && junk.flush());
    const QString missing = Dir.filePath(QStringLiteral("missing/scores.sqlite"));
    // A sound header, and the accounts' page overwritten.
    const QString damaged = Dir.filePath(QStringLiteral("damaged.sqlite"));
    QORScoreStore store;
    ASSERT_TRUE(store.Open(damaged, 20) && store.AddAccount("anna", "pw"));
    store.Close();
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(4096) &&
                file.write(QByteArray(8, 'x')) == 8);
    file.close();
    const std::pair<QStringList, QString> cases[] = {
        {{"--port", busy}, "cannot listen on 127.0.0.1:" + busy},
        {{"--port", "0", "--db", junk.fileName()}, junk.fileName()},
        {{"--port", "0", "--db", missing}, missing},
        {{"--port", "0", "--db", damaged}, damaged + " is damaged"},
        {{"--port", "70000"}, "--port"},
        {{"--rows", "0"}, "--rows"},
        {{"--min-shuffles", "x"}, "--min-shuffles"},
        {{"--login-timeout", "0"}, "--login-timeout"},
        {{"--argon2-memory", "7"}, "--argon2-memory"},
        {{"--listen", "nowhere"}, "nowhere"},
        {{"--port", "0", "--http", busy}, "cannot serve web pages on 127.0.0.1:" + busy},
        {{"--http", "x"}, "--http needs"},
        {{"--http-listen", "nowhere"}, "--http-listen"},
        {{"stray"}, "stray"},
        {{"--copy-db", Path}, "--copy-db needs"},
        // An address's password is never said.
        {{"--db", "postgresql://u:secret@/"}, "a PostgreSQL address reads"},
        {{"--db", "postgresql://u:secret@127.0.0.1:1/db"},
         "cannot open postgresql://u@127.0.0.1:1/db"},
    };
    for (const auto& [arguments, says] : cases) {
        SCOPED_TRACE(says.toStdString());
        EXPECT_EQ(Launch(arguments), 0);
        Process.waitForFinished(); // False when it has finished already.
        EXPECT_NE(Process.exitCode(), 0);
        const QString error = QString::fromLocal8Bit(Process.readAllStandardError());
        EXPECT_TRUE(error.contains(says) && !error.contains("secret")) << error.toStdString();
    }
}
