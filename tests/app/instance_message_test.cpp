// The message a later start sends, and where the lock and the socket lie.
#include "app/instance_message.h"

#include <gtest/gtest.h>

#include <sys/un.h>

namespace tovrin {
namespace {

// Pins the one-line JSON message that a later start sends and the two paths where the starts of
// one library meet. One test takes a message through encoding and decoding, the refused lines and
// the unknown field mark the limits of decoding, and the path tests compare short and long
// database paths. The tests share no state and open no file or socket.
TEST(InstanceMessage, ArgumentsAndFolderComeThroughAsOneLine) {
  InstanceMessage sent;
  // A null QString equals an empty one, so the list comparison below does not tell whether the
  // third argument comes back null or empty.
  sent.arguments = {QStringLiteral("课文 一.txt"), QStringLiteral("--x"), QString(), QStringLiteral("a\nb\"c")};
  sent.workingFolder = QStringLiteral("/home/学生/文章");
  const QByteArray line = EncodeInstanceMessage(sent);
  EXPECT_TRUE(line.endsWith('\n'));
  EXPECT_EQ(line.count('\n'), 1) << "a line break in an argument is escaped";
  const std::optional<InstanceMessage> got = DecodeInstanceMessage(line);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->command, QStringLiteral("activate"));
  EXPECT_EQ(got->arguments, sent.arguments);
  EXPECT_EQ(got->workingFolder, sent.workingFolder);
}

struct LineCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold no blanks or
  // dashes.
  const char* name;
  const char* line;
};

class NotAMessage : public ::testing::TestWithParam<LineCase> {};

TEST_P(NotAMessage, IsRefused) { EXPECT_FALSE(DecodeInstanceMessage(GetParam().line)); }

// "[1,2]" parses as JSON but has no fields to look up. LaterProtocol carries 2 where the message
// accepted below carries 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, NotAMessage,
    ::testing::Values(LineCase{"Empty", ""}, LineCase{"NotJson", "raise the window\n"},
                      LineCase{"NotAnObject", "[1,2]\n"}, LineCase{"NoProtocol", "{\"command\":\"activate\"}\n"},
                      LineCase{"LaterProtocol", "{\"tovrin\":2,\"command\":\"activate\"}\n"},
                      LineCase{"NoCommand", "{\"tovrin\":1,\"arguments\":[]}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fields a later program adds are no reason to refuse its message.
TEST(InstanceMessage, UnknownFieldsAreLeftAside) {
  const auto got = DecodeInstanceMessage("{\"tovrin\":1,\"command\":\"activate\",\"arguments\":[\"f\"],\"line\":3}\n");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->arguments, QStringList{QStringLiteral("f")});
}

TEST(InstancePaths, LockAndSocketLieBesideTheDatabase) {
  EXPECT_EQ(InstanceLockPath(QStringLiteral("/home/u/.local/share/tovrin/UserStorage.db")),
            QStringLiteral("/home/u/.local/share/tovrin/UserStorage.db.lock"));
  EXPECT_EQ(InstanceSocketPath(QStringLiteral("/opt/tovrin/UserStorage.db"), QStringLiteral("/run/user/1000")),
            QStringLiteral("/opt/tovrin/UserStorage.db.socket"));
}

// A socket address holds about 107 bytes: a deeper library meets in the
// runtime folder, under a name of its own path.
TEST(InstancePaths, ALongPathMeetsInTheRuntimeFolder) {
  // 8 + 120 + 15 makes 143 characters, too long for a socket address. The two paths differ only in
  // the repeated letter.
  const QString deep = QStringLiteral("/home/u/") + QString(120, QChar('d')) + QStringLiteral("/UserStorage.db");
  const QString other = QStringLiteral("/home/u/") + QString(120, QChar('e')) + QStringLiteral("/UserStorage.db");
  const QString socket = InstanceSocketPath(deep, QStringLiteral("/run/user/1000"));
  EXPECT_TRUE(socket.startsWith(QStringLiteral("/run/user/1000/tovrin-"))) << socket.toStdString();
  EXPECT_LT(socket.toLocal8Bit().size(), qsizetype(sizeof(sockaddr_un::sun_path)));
  // Two starts on one library must work out the same name to meet, and two libraries must not
  // share one.
  EXPECT_EQ(InstanceSocketPath(deep, QStringLiteral("/run/user/1000")), socket);
  EXPECT_NE(InstanceSocketPath(other, QStringLiteral("/run/user/1000")), socket);
}

}  // namespace
}  // namespace tovrin
