// The application title, the error box's full stop and named list lines.
#include <QListWidget>

#include "tests/app/window_fixture.h"

namespace lunokrai::testing {
namespace {

// The name is cut at its first stop, then the first character keeps its case and the rest go to
// lower case: "lunoKrai.v2.exe" gives "lunoKrai", then "lunokrai". A name that starts with a stop
// leaves an empty title.
TEST(ApplicationTitle, IsTheFileNameUpToItsFirstStopCapitalisedAsWritten) {
  const std::pair<const char*, const char*> table[] = {
      {"lunokrai", "lunokrai"},         {"Lunokrai.exe", "Lunokrai"},
      {"LUNOKRAI.EXE", "Lunokrai"},     {"ЛУНОКРАЙ.exe", "Лунокрай"},
      {"lunoKrai.v2.exe", "lunokrai"},  {".hidden", ""},
  };
  for (const auto& [file, title] : table) EXPECT_EQ(ApplicationTitleOf(QString::fromUtf8(file)), QString::fromUtf8(title)) << file;
}

// The last character decides by its code, the stop being 46: "/" is 47 and gets one, while "-"
// (45), "," (44) and "!" (33) do not. An empty text has no last character and stays empty.
TEST(ErrorText, GetsAFullStopOnlyAfterACharacterSortingAfterTheStop) {
  const std::pair<const char*, const char*> table[] = {
      {"Unable to write to /tmp/2013.ini", "Unable to write to /tmp/2013.ini."},
      {"''0.1.1 0:0:0,0'' is not a valid date and time", "''0.1.1 0:0:0,0'' is not a valid date and time."},
      {"ends in a path/", "ends in a path/."},  // "/" sorts just after "."
      {"Ошибка", "Ошибка."},
      {"Done.", "Done."},
      {"a list,", "a list,"},
      {"a dash -", "a dash -"},
      {"Год!", "Год!"},
      {"", ""},
  };
  for (const auto& [message, shown] : table)
    EXPECT_EQ(WithClosingFullStop(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

class NamedLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A widget cannot be built before the application object exists, so the list is made here and
    // not as a plain member.
    EnsureApplication();
    owned_ = std::make_unique<QListWidget>();
  }
  QStringList Lines() const {
    QStringList lines;
    for (int row = 0; row < list().count(); ++row) lines << list().item(row)->text();
    return lines;
  }
  QListWidget& list() const { return *owned_; }

 private:
  std::unique_ptr<QListWidget> owned_;
};

// Row 1 matches despite its capitals and takes the caller's spelling of the name; the later
// "moon1=c" is left alone.
TEST_F(NamedLineTest, ReplacesTheFirstLineOfTheNameInPlaceKeepingTheSelection) {
  list().addItems({"note", "MOON1=a", "moon2=b", "moon1=c"});
  list().setCurrentRow(1);
  AssignNamedLine(&list(), "moon1", "x");
  EXPECT_EQ(Lines(), QStringList({"note", "moon1=x", "moon2=b", "moon1=c"}));
  EXPECT_EQ(list().currentRow(), 1);
  EXPECT_TRUE(list().item(1)->isSelected());
}

TEST_F(NamedLineTest, AppendsWhenNoLineHasTheName) {
  // "moon1" alone has no name; "moon10=" has another one.
  list().addItems({"moon1", "moon10=a", "Имболк=b"});
  AssignNamedLine(&list(), "moon1", "x");
  // This one replaces row 2, so the line appended by the call before stays last.
  AssignNamedLine(&list(), "ИМБОЛК", "y");  // names match without regard to case
  EXPECT_EQ(Lines(), QStringList({"moon1", "moon10=a", "ИМБОЛК=y", "moon1=x"}));
}

TEST_F(NamedLineTest, AnEmptyValueDeletesTheFirstLineOfTheName) {
  list().addItems({"a=1", "A=2", "b=3"});
  // "A=2" would match as well, but one call removes one line.
  AssignNamedLine(&list(), "a", "");
  EXPECT_EQ(Lines(), QStringList({"A=2", "b=3"}));
  // With no line to delete, an empty value adds nothing, not even "c=".
  AssignNamedLine(&list(), "c", "");
  EXPECT_EQ(Lines(), QStringList({"A=2", "b=3"}));
}

}  // namespace
}  // namespace lunokrai::testing
