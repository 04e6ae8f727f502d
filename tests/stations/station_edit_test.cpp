// Editing the station list through its model, checked on disk byte for byte: the
// playlist with comments and odd lines, and the stations folder.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "catalogue/playlist_reader.h"
#include "tests/stations/station_files.h"

using namespace stationtest;
using stations::StationInput;

namespace {

// The test files are joined from these pieces so that an expected file can be spelled as the same
// pieces in a new order. Their oddities are deliberate: a hand-written comment and an option line
// before the first station, and line ends that differ from piece to piece.
const std::string kHeader = "#EXTM3U\r\n# my radios, hand-kept\r\n#EXTVLCOPT:network-caching=1000\r\n";
// The tvg-logo attribute is one the station input has no field for, so an edit of Alpha has to
// carry it through untouched.
const std::string kAlpha = "#EXTINF:-1 tvg-logo=\"a.png\" group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1/a\r\n";
// Beta alone ends its lines with a bare LF; an edit has to keep that instead of taking the CRLF
// around it.
const std::string kBeta = "#EXTINF:-1 group-title=\"Rock\",Beta\nhttps://127.0.0.1/b\n";
// An unknown line and a blank one between Beta and Gamma. They belong to neither station: they
// stay where they are when Gamma moves away or Beta is removed.
const std::string kOdd = "#SOMETHING:unknown\r\n\r\n";
// No line end after the last address: whatever comes to stand behind Gamma needs a "\r\n" put in
// first, or two lines would run together.
const std::string kGamma = "#EXTINF:-1 group-title=\"Pop\",Gamma\r\nhttp://127.0.0.1/c";
const std::string kPlaylist = kHeader + kAlpha + kBeta + kOdd + kGamma;

TEST(PlaylistEdits, AddMoveRemoveUndoEditKeepEveryOtherByte) {
  ProgramFolder folder;
  auto& model = folder.LoadPlaylist(kPlaylist);
  ASSERT_TRUE(model.canEdit());
  ASSERT_TRUE(model.canMove());
  EXPECT_TRUE(model.storesGroups());

  // The input is cleaned before it is stored: the colon and quotes leave the name, the spaces
  // around the address go, and the scheme becomes lower case.
  const auto added = model.addStation({"Delta: \"Live\"", " HTTP://127.0.0.1/d ", "Jazz"});
  ASSERT_TRUE(added.ok) << added.message.toStdString();
  const std::string delta = "#EXTINF:-1 group-title=\"Jazz\",Delta Live\r\nhttp://127.0.0.1/d\r\n";
  // The extra "\r\n" closes Gamma's unfinished last line; the new station brings its own line end.
  EXPECT_EQ(ReadBytes(folder.Favorites()), kPlaylist + "\r\n" + delta);
  // The backup holds the file as it was just before the edit, so here the untouched original.
  EXPECT_EQ(ReadBytes(folder.Backup()), kPlaylist);
  EXPECT_EQ(model.groupName(3), "Jazz");

  QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
  // Alpha, Beta, Gamma, Delta Live becomes Alpha, Beta, Delta Live, Gamma; then row 3, Gamma, goes
  // to row 0. Each move has to announce itself as rowsMoved, so the spy counts two.
  ASSERT_TRUE(model.moveUp(3).ok);
  ASSERT_TRUE(model.moveStation(3, 0).ok);
  EXPECT_EQ(moved.count(), 2);
  EXPECT_EQ(folder.Names(), (QStringList{"Gamma", "Alpha", "Beta", "Delta Live"}));
  // Gamma got its missing line end because stations now follow it, and the odd lines stayed behind
  // Beta.
  EXPECT_EQ(ReadBytes(folder.Favorites()), kHeader + kGamma + "\r\n" + kAlpha + kBeta + kOdd + delta);

  // Row 2 is Beta after the moves. Only its two lines leave the file.
  ASSERT_TRUE(model.removeStation(2).ok);
  EXPECT_EQ(model.undoRemoveName(), "Beta");
  EXPECT_EQ(ReadBytes(folder.Favorites()), kHeader + kGamma + "\r\n" + kAlpha + kOdd + delta);
  // The undo returns Beta to its old place, before the odd lines, with its LF line ends. It uses
  // up the one removal made, so nothing is left to undo.
  ASSERT_TRUE(model.undoRemove().ok);
  EXPECT_FALSE(model.canUndoRemove());
  EXPECT_EQ(ReadBytes(folder.Favorites()), kHeader + kGamma + "\r\n" + kAlpha + kBeta + kOdd + delta);

  // Created after the earlier edits, so it counts just the two below, one dataChanged for each.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  ASSERT_TRUE(model.editStation(1, {"Alpha", "http://127.0.0.1/a2", "Jazz"}).ok);
  // Two cases in one edit: a comma inside the title, which must not be taken for the one that ends
  // the attributes, and a cleared group, which stays in the line as an empty group-title.
  ASSERT_TRUE(model.editStation(2, {"Beta, the best", "https://127.0.0.1/b", ""}).ok);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(ReadBytes(folder.Favorites()),
            kHeader + kGamma + "\r\n" +
                "#EXTINF:-1 tvg-logo=\"a.png\" group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1/a2\r\n" +
                "#EXTINF:-1 group-title=\"\",Beta, the best\nhttps://127.0.0.1/b\n" + kOdd + delta);
  // The group is present but empty here. A list that stores no groups gives nullopt instead, which
  // would not compare equal to an empty string.
  EXPECT_EQ(model.station(2).station.value().group, QString());
  EXPECT_EQ(model.station(1).station.value().address, "http://127.0.0.1/a2");

  // What the file holds reads back as the list shows it, at the next start too.
  stations::StationListModel again(folder.Path());
  // A second model over the same folder knows nothing but the bytes on disk, so a difference below
  // means that the first one shows something it did not store.
  ASSERT_TRUE(again.load().ok());
  for (int row = 0; row < model.rowCount(); ++row) {
    EXPECT_EQ(again.station(row).station.value().name, model.station(row).station.value().name);
    EXPECT_EQ(again.station(row).station.value().address, model.station(row).station.value().address);
    EXPECT_EQ(again.station(row).station.value().group, model.station(row).station.value().group);
  }
}

// A station without a title is listed by its address; editing its address alone keeps
// it without one.
TEST(PlaylistEdits, UntitledStationFollowsItsAddress) {
  ProgramFolder folder;
  // Two ways to have no title: no #EXTINF line at all, and one with nothing after its comma.
  auto& model =
      folder.LoadPlaylist("#EXTM3U\nhttp://127.0.0.1/bare\n#EXTINF:-1 group-title=\"G\",\nhttp://127.0.0.1/empty\n");
  ASSERT_EQ(folder.Names(), (QStringList{"http://127.0.0.1/bare", "http://127.0.0.1/empty"}));
  // The name handed in is the old address, just as the list shows it. It counts as unchanged, so
  // no title is written; storing it would pin the station to the old address as its name.
  ASSERT_TRUE(model.editStation(0, {"http://127.0.0.1/bare", "http://127.0.0.1/bare2", ""}).ok);
  ASSERT_TRUE(model.editStation(1, {"http://127.0.0.1/empty", "http://127.0.0.1/empty2", "G"}).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()),
            "#EXTM3U\nhttp://127.0.0.1/bare2\n#EXTINF:-1 group-title=\"G\",\nhttp://127.0.0.1/empty2\n");
  EXPECT_EQ(folder.Names(), (QStringList{"http://127.0.0.1/bare2", "http://127.0.0.1/empty2"}));
}

TEST(PlaylistEdits, RefusedInputSaysWhyAndWritesNothing) {
  ProgramFolder folder;
  auto& model = folder.LoadPlaylist(kPlaylist);
  // Another scheme, a scheme with nothing behind it, and a line break. The last begins correctly
  // but would put a second address line into the playlist.
  for (const StationInput& input : {StationInput{"X", "ftp://x/", ""}, StationInput{"X", "http://", ""},
                                    StationInput{"X", "http://a/\nhttp://b/", ""}}) {
    const auto result = model.addStation(input);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "The address must begin with http:// or https://.");
  }
  // Three stations have rows 0 to 2, so 3 is no target for moveStation. In moveRow, which names
  // the row to insert before, 3 would mean the end.
  EXPECT_FALSE(model.moveStation(0, 3).ok);
  // Nothing has been removed yet, so there is nothing to put back.
  EXPECT_FALSE(model.undoRemove().ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), kPlaylist);
  // A successful edit leaves a backup, so its absence shows that none of the refused ones got as
  // far as writing.
  EXPECT_FALSE(std::filesystem::exists(folder.Backup()));
  // storedForm gives the cleaned input without storing it: the slash and the quotes are gone from
  // the name.
  EXPECT_EQ(model.storedForm({"AC/DC \"Live\"", " http://x/ ", "Ro\"ck"}).name, "ACDC Live");
}

TEST(PlaylistEdits, WrongFormatIsNeverWrittenOver) {
  ProgramFolder folder;
  // The file name says M3U but the content is a PLS playlist. Adding M3U lines would spoil it, so
  // both the query and the edit itself refuse.
  auto& model = folder.LoadPlaylist("[playlist]\nFile1=http://a/\n");
  EXPECT_FALSE(model.canEdit());
  EXPECT_FALSE(model.addStation({"A", "http://a/", ""}).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), "[playlist]\nFile1=http://a/\n");
}

TEST(PlaylistEdits, SimpleFormStaysSimple) {
  ProgramFolder folder;
  // No line carries a group-title, so the list has no groups to store, and edits must not bring
  // the attribute in.
  const std::string simple = "#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1/1\n";
  auto& model = folder.LoadPlaylist(simple);
  EXPECT_FALSE(model.storesGroups());
  // The group is dropped without failing the add. The new lines end in LF, as the rest of this
  // file does.
  ASSERT_TRUE(model.addStation({"Two", "https://127.0.0.1/2", "Ignored"}).ok);
  ASSERT_TRUE(model.editStation(0, {"Uno", "http://127.0.0.1/1", ""}).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()),
            "#EXTM3U\n#EXTINF:-1,Uno\nhttp://127.0.0.1/1\n#EXTINF:-1,Two\nhttps://127.0.0.1/2\n");
  // nullopt, not an empty string: the form has no place for a group at all.
  EXPECT_EQ(model.station(1).station.value().group, std::nullopt);
}

// Another program rewrote the file while the player ran: the edit is applied to what
// is there, found by name and address, not by row.
TEST(PlaylistEdits, ChangedBehindOurBackIsReadAgainFirst) {
  ProgramFolder folder;
  auto& model = folder.LoadPlaylist(kPlaylist);
  const std::string theirs = "#EXTINF:-1 group-title=\"News\",Theirs\r\nhttp://127.0.0.1/t\r\n";
  // Beta was row 1 when the list was loaded and is row 2 in this file, behind Theirs and Alpha.
  // Removing by row number would now delete Alpha.
  WriteBytes(folder.Favorites(), kHeader + theirs + "# their note\r\n" + kAlpha + kBeta + kOdd + kGamma);

  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  const auto removed = model.removeStation(1);  // Beta, as the list showed it
  ASSERT_TRUE(removed.ok) << removed.message.toStdString();
  // Tells the caller that the rows were replaced under it, so row numbers it kept from before may
  // no longer fit.
  EXPECT_TRUE(removed.reloaded);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(ReadBytes(folder.Favorites()), kHeader + theirs + "# their note\r\n" + kAlpha + kOdd + kGamma);
  EXPECT_EQ(folder.Names(), (QStringList{"Theirs", "Alpha", "Gamma"}));

  // A comment alone changes no station: the list stays, the comment too.
  WriteBytes(folder.Favorites(), "#EXTM3U\r\n# new note\r\n" + theirs + kAlpha + kOdd + kGamma);
  // The bytes differ from those last read but the stations do not, so rows keep their meaning and
  // no reload is reported. The move still works on the new bytes, or the new note would be lost.
  const auto moved = model.moveDown(0);
  ASSERT_TRUE(moved.ok);
  EXPECT_FALSE(moved.reloaded);
  EXPECT_EQ(ReadBytes(folder.Favorites()), "#EXTM3U\r\n# new note\r\n" + kAlpha + theirs + kOdd + kGamma);

  // The station the user meant is gone: nothing is written, the list shows the file.
  const std::string without = "#EXTM3U\r\n" + kAlpha + kGamma;
  // The list still shows Alpha, Theirs, Gamma, so row 1 below means Theirs, which this file no
  // longer has.
  WriteBytes(folder.Favorites(), without);
  const auto edited = model.editStation(1, {"Theirs 2", "http://127.0.0.1/t", "News"});
  EXPECT_FALSE(edited.ok);
  EXPECT_TRUE(edited.message.contains("\"Theirs\" is no longer in it")) << edited.message.toStdString();
  EXPECT_EQ(ReadBytes(folder.Favorites()), without);
  // Although the edit failed, the list has taken over the file's stations, so the next edit starts
  // from rows that exist.
  EXPECT_EQ(folder.Names(), (QStringList{"Alpha", "Gamma"}));

  // Deleted, or no playlist any more: nothing is written in its place.
  std::filesystem::remove(folder.Favorites());
  // An add looks for no existing station, so it is the reading of the file that has to stop it
  // here.
  const auto gone = model.addStation({"New", "http://127.0.0.1/n", ""});
  EXPECT_FALSE(gone.ok);
  EXPECT_TRUE(gone.message.startsWith("Cannot open file")) << gone.message.toStdString();
  WriteBytes(folder.Favorites(), "plain text\n");
  EXPECT_FALSE(model.addStation({"New", "http://127.0.0.1/n", ""}).ok);
  EXPECT_EQ(ReadBytes(folder.Favorites()), "plain text\n");
  // Neither failed read empties the list; it keeps the stations of the last playlist it could
  // read.
  EXPECT_EQ(folder.Names(), (QStringList{"Alpha", "Gamma"}));
}

TEST(PlaylistEdits, DragAndDropMovesThroughMoveRows) {
  ProgramFolder folder;
  auto& model = folder.LoadPlaylist(kPlaylist);
  EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
  // The invalid index stands for the list itself: a drop lands between rows, not on a station.
  EXPECT_TRUE(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
  // Before row 3 (the end): Alpha goes last.
  ASSERT_TRUE(model.moveRow(QModelIndex(), 0, QModelIndex(), 3));
  // The target of moveRow is counted before the row is taken out, so 0 before 3 ends at row 2.
  EXPECT_EQ(folder.Names(), (QStringList{"Beta", "Gamma", "Alpha"}));
  ASSERT_TRUE(model.moveRow(QModelIndex(), 2, QModelIndex(), 0));
  EXPECT_EQ(folder.Names(), (QStringList{"Alpha", "Beta", "Gamma"}));
}

// --- the stations folder ---

TEST(FolderEdits, AddEditRenameRemoveUndoOneFileEach) {
  ProgramFolder folder;
  // The file name is the station's name and the first line its address. Beta also has a byte order
  // mark and a second line, which an edit of the address has to leave alone.
  auto& model = folder.LoadFolder(
      {{"Alpha", "http://127.0.0.1/a\r\n"}, {"Beta", "\xEF\xBB\xBFhttp://127.0.0.1/b\nsecond line\n"}});
  EXPECT_FALSE(model.canMove());
  EXPECT_FALSE(model.moveBlockedReason().isEmpty());
  EXPECT_FALSE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
  // moveRow can only answer false, so the reason is left in lastError for the caller to show.
  EXPECT_FALSE(model.moveRow(QModelIndex(), 0, QModelIndex(), 2));
  EXPECT_EQ(model.lastError(), model.moveBlockedReason());
  EXPECT_FALSE(model.storesGroups());

  // A slash cannot stand in a file name, so the cleaned name is also the name of the file. The
  // group is ignored, and the new row goes to the end, row 2.
  ASSERT_TRUE(model.addStation({"AC/DC: Live", "http://127.0.0.1/d", "ignored"}).ok);
  EXPECT_EQ(model.name(2), "ACDC Live");
  // Two stations cannot share a file, so a taken name is refused, where an import would number it.
  const auto taken = model.addStation({"Alpha", "http://127.0.0.1/other", ""});
  EXPECT_FALSE(taken.ok);
  EXPECT_EQ(taken.message, "A station named \"Alpha\" is already in the stations folder.");
  // Cleaning leaves nothing of this name, and so no file name to store the station under.
  EXPECT_FALSE(model.addStation({"//", "http://127.0.0.1/x", ""}).ok);

  // Rows are looked up by name, so the test does not depend on the order in which the folder was
  // read.
  const int beta = folder.Names().indexOf("Beta");
  ASSERT_TRUE(model.editStation(beta, {"Beta", "http://127.0.0.1/b2", ""}).ok);
  const int alpha = folder.Names().indexOf("Alpha");
  // A new name means a renamed file, yet the station keeps its row and its address.
  ASSERT_TRUE(model.editStation(alpha, {"Alpha Two", "http://127.0.0.1/a", ""}).ok);
  EXPECT_EQ(model.name(alpha), "Alpha Two");
  EXPECT_EQ(model.station(alpha).station.value().address, "http://127.0.0.1/a");

  const std::map<std::string, std::string> before{{"Alpha Two", "http://127.0.0.1/a\r\n"},
                                                  {"Beta", "\xEF\xBB\xBFhttp://127.0.0.1/b2\nsecond line\n"},
                                                  {"ACDC Live", "http://127.0.0.1/d\r\n"}};
  EXPECT_EQ(ReadFolder(folder.Stations()), before);
  // The undo has to bring back the whole file, mark and second line included, not just the name
  // and address the list shows.
  ASSERT_TRUE(model.removeStation(folder.Names().indexOf("Beta")).ok);
  EXPECT_FALSE(ReadFolder(folder.Stations()).contains("Beta"));
  ASSERT_TRUE(model.undoRemove().ok);
  EXPECT_EQ(ReadFolder(folder.Stations()), before);
  EXPECT_TRUE(folder.Names().contains("Beta"));
  // Nothing staged is left in the program folder.
  EXPECT_EQ(ReadFolder(folder.Path()).size(), 1u);
}

TEST(FolderEdits, ChangedBehindOurBackIsScannedAgain) {
  ProgramFolder folder;
  auto& model = folder.LoadFolder({{"Alpha", "http://127.0.0.1/a\r\n"}, {"Beta", "http://127.0.0.1/b\r\n"}});
  std::filesystem::remove(folder.Stations() / "Alpha");
  WriteBytes(folder.Stations() / "Theirs", "http://127.0.0.1/t\r\n");
  // Names() asks the model, which has not looked at the disk since loading, so the deleted Alpha
  // still has a row.
  const int alpha = folder.Names().indexOf("Alpha");
  const auto edited = model.editStation(alpha, {"Alpha", "http://127.0.0.1/a2", ""});
  EXPECT_FALSE(edited.ok);
  // A failed edit can still report a reload: the scan that missed Alpha also found Theirs.
  EXPECT_TRUE(edited.reloaded);
  QStringList names = folder.Names();
  names.sort();
  EXPECT_EQ(names, (QStringList{"Beta", "Theirs"}));
  // The refused edit must not bring the deleted file back by writing the new address to it.
  EXPECT_FALSE(std::filesystem::exists(folder.Stations() / "Alpha"));
}

// --- import and export ---

TEST(Import, AppendsInOrderAndSkipsKnownAddresses) {
  ProgramFolder folder;
  auto& model = folder.LoadPlaylist(kPlaylist);
  const QByteArray pls =
      "[playlist]\nFile1=http://127.0.0.1/new1\nTitle1=New One\nFile2=http://127.0.0.1/a\nTitle2=Alpha again\n"
      "File3=http://127.0.0.1/new1\nFile4=file:///local.mp3\nFile5=https://127.0.0.1/new2\nTitle5=New Two\n";
  const auto result = model.importPlaylist(pls);
  ASSERT_TRUE(result.result.ok) << result.result.message.toStdString();
  EXPECT_EQ(result.added, 2);
  EXPECT_EQ(result.skipped, 3);
  EXPECT_EQ(folder.Names(), (QStringList{"Alpha", "Beta", "Gamma", "New One", "New Two"}));
  // The playlist stores groups and the import brings none, so each new station gets an empty
  // group-title. Gamma's open last line is closed first.
  EXPECT_EQ(ReadBytes(folder.Favorites()), kPlaylist +
                                               "\r\n#EXTINF:-1 group-title=\"\",New One\r\nhttp://127.0.0.1/new1\r\n" +
                                               "#EXTINF:-1 group-title=\"\",New Two\r\nhttps://127.0.0.1/new2\r\n");
  // The text is taken as a single entry that is no address, hence one skipped. Empty input has no
  // entry at all and is a failure.
  const auto nothing = model.importPlaylist("not a playlist at all");
  EXPECT_EQ(nothing.added, 0);
  EXPECT_EQ(nothing.skipped, 1);
  EXPECT_FALSE(model.importPlaylist("").result.ok);
}

TEST(Import, FolderNumbersTakenNames) {
  ProgramFolder folder;
  auto& model = folder.LoadFolder({{"Alpha", "http://127.0.0.1/a\r\n"}});
  const QByteArray xspf =
      "<playlist><trackList>"
      "<track><title>Alpha</title><location>http://127.0.0.1/other</location></track>"
      "<track><title>Alpha</title><location>http://127.0.0.1/a</location></track>"
      "<track><location>http://127.0.0.1/x?y</location></track>"
      "</trackList></playlist>";
  const auto result = model.importPlaylist(xspf);
  ASSERT_TRUE(result.result.ok) << result.result.message.toStdString();
  EXPECT_EQ(result.added, 2);
  EXPECT_EQ(result.skipped, 1);
  EXPECT_EQ(ReadFolder(folder.Stations()),
            (std::map<std::string, std::string>{{"Alpha", "http://127.0.0.1/a\r\n"},
                                                {"Alpha (2)", "http://127.0.0.1/other\r\n"},
                                                {"http127.0.0.1xy", "http://127.0.0.1/x?y\r\n"}}));
}

TEST(Export, ReadsBackAsTheListShowsIt) {
  // Without groups, the plain "#EXTINF:-1," form.
  ProgramFolder simple;
  // The quotes come from a file name found on disk, not from station input, so they were never
  // cleaned away and the export has to carry them.
  auto& plain = simple.LoadFolder({{"Alpha & \"Co\"", "http://127.0.0.1/a\r\n"}});
  const auto read = catalogue::ReadPlaylistText(plain.exportPlaylist().toStdString());
  EXPECT_EQ(read.form, catalogue::PlaylistForm::Simple);
  EXPECT_EQ(read.lists.names, (std::vector<std::u16string>{u"Alpha & \"Co\""}));
  EXPECT_EQ(read.lists.urls, (std::vector<std::u16string>{u"http://127.0.0.1/a"}));

  ProgramFolder tagged;
  auto& list = tagged.LoadPlaylist(kHeader + kAlpha + kBeta + kGamma);
  // Gives the list a row whose group is empty, to be compared with the others below.
  ASSERT_TRUE(list.addStation({"No group", "http://127.0.0.1/n", ""}).ok);
  const auto back = catalogue::ReadPlaylistText(list.exportPlaylist().toStdString());
  ASSERT_EQ(back.form, catalogue::PlaylistForm::Tagged);
  // The lists read back are parallel, one entry for each row. Taking the group without a check
  // relies on the tagged form, in which each row has one, if only an empty one.
  for (int row = 0; row < list.rowCount(); ++row) {
    EXPECT_EQ(QString::fromStdU16String(back.lists.names[row]), list.name(row));
    EXPECT_EQ(QString::fromStdU16String(back.lists.urls[row]), list.station(row).station.value().address);
    EXPECT_EQ(QString::fromStdU16String(back.lists.groups[row]), *list.station(row).station.value().group);
  }
  // With a group given, only its stations are exported.
  const auto jazz = catalogue::ReadPlaylistText(list.exportPlaylist(QString("Jazz")).toStdString());
  EXPECT_EQ(jazz.lists.names, (std::vector<std::u16string>{u"Alpha"}));
  // Groups come in the order they first appear, not sorted, and the station without a group adds
  // no empty entry.
  EXPECT_EQ(list.groups(), (QStringList{"Jazz", "Rock", "Pop"}));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // Tests register themselves before main runs, so those defined below it are run here too.
  return RUN_ALL_TESTS();
}

// A name of megabytes is shown by its start: the row never lays out what it cannot show.
TEST(Display, AHugeNameIsShownByItsStart) {
  ProgramFolder folder;
  const std::string huge(3 * stations::kShownNameChars, 'N');
  auto& model = folder.LoadPlaylist("#EXTM3U\r\n#EXTINF:-1 group-title=\"G\"," + huge + "\r\nhttp://127.0.0.1/n\r\n");
  const QString shown = model.data(model.index(0, 0)).toString();
  // The start of the name plus one character, the ellipsis; name() still gives it whole.
  EXPECT_EQ(shown.size(), stations::kShownNameChars + 1);
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_EQ(model.name(0).size(), static_cast<qsizetype>(huge.size()));
}

// The names of long lines are decoded once and kept; an edit of the list shows what
// the file holds now, never a kept name of a station that moved or changed.
TEST(Display, KeptLongNamesFollowEdits) {
  ProgramFolder folder;
  const std::string huge(100 * 1024, 'N');
  auto& model = folder.LoadPlaylist("#EXTM3U\r\n#EXTINF:-1 group-title=\"G\"," + huge +
                                    "\r\nhttp://127.0.0.1/n\r\n"
                                    "#EXTINF:-1 group-title=\"G\",Second\r\nhttp://127.0.0.1/s\r\n");
  // This first read is what makes the model keep the long name, so that the edit below has
  // something out of date to get wrong.
  EXPECT_EQ(model.name(0).size(), static_cast<qsizetype>(huge.size()));
  ASSERT_TRUE(model.editStation(0, {"Short", "http://127.0.0.1/n", "G"}).ok);
  EXPECT_EQ(model.name(0), "Short");
  ASSERT_TRUE(model.editStation(1, {QString(huge.c_str()), "http://127.0.0.1/s", "G"}).ok);
  EXPECT_EQ(model.name(1).size(), static_cast<qsizetype>(huge.size()));
  // The long name moves from row 1 to row 0, and the undo moves it back: a name kept by row number
  // would show up at the wrong station.
  ASSERT_TRUE(model.removeStation(0).ok);
  EXPECT_EQ(model.name(0).size(), static_cast<qsizetype>(huge.size()));
  ASSERT_TRUE(model.undoRemove().ok);
  EXPECT_EQ(model.name(0), "Short");
  EXPECT_EQ(model.name(1).size(), static_cast<qsizetype>(huge.size()));
}
