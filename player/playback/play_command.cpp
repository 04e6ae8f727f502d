// The Play/Stop command: stops the station that plays, beeps while a connection is
// under way, or finds the selected station's address and starts a connection worker.

#include <stdexcept>
#include <string>

#include "catalogue/station_folder.h"
#include "platform/audio/include/quillaudio.h"
#include "player/playback/connection_worker.h"
#include "player/playback/playback_state.h"
#include "player/shell/Unit1.h"

namespace {

constexpr int kPlayImage = 0;
constexpr int kStopImage = 1;

// A list has no entry at the index asked for.
class EListError : public std::out_of_range {
 public:
  explicit EListError(int index) : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}
};

const QString& EntryAt(const QStringList& list, int index) {
  if (index < 0 || index >= list.size()) throw EListError(index);
  return list[index];
}

}  // namespace

void TForm1::Button1Click() {
  // A station file that cannot be read or a list shorter than the station list ends
  // the command with the failure's own text; the program goes on.
  try {
    PlayCommand();
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromUtf8(e.what()));
  }
}

void TForm1::ListBox1Click() { Button1Click(); }

void TForm1::PlayCommand() {
  if (BASS_ChannelIsActive(CurrentStream) == BASS_ACTIVE_PLAYING) {
    StopPlayback();
    return;
  }
  if (ConnectThread != 0) {
    MessageBeep(0);
    return;
  }
  SetPlayButton(QStringLiteral("&Stop"), kStopImage);
  const int index = ListBox1->ItemIndex();
  if (index < 0 || index >= ListBox1->count()) {
    Button1->setText(QStringLiteral("&Play"));
    return;
  }
  const QString name = ListBox1->item(index)->text();
  const std::u16string address = StationAddress(index, name);
  if (address.empty()) return;
  playback::StartConnectionWorker(address);
  connectedName_ = name;
}

void TForm1::StopPlayback() {
  BASS_StreamFree(CurrentStream);
  Label4->setText(QString());
  Label3->setText(QString());
  Label5->setText(QString());
  SetPlayButton(QStringLiteral("&Play"), kPlayImage);
}

void TForm1::SetPlayButton(const QString& caption, int image) {
  Button1->setText(caption);
  Button1->setIcon(ImageList1->GetIcon(image));
  Button1->setProperty(kImageIndexProperty, image);
}

std::u16string TForm1::StationAddress(int index, const QString& name) {
  // Decided anew at every press: the folder may have appeared or gone meanwhile.
  const std::filesystem::path stations = folder_ / catalogue::kStationFolderName;
  if (catalogue::IsStationFolder(stations)) {
    return catalogue::ReadStationUrl(catalogue::StationFilePath(stations, name.toStdU16String()));
  }
  const std::u16string address = EntryAt(URLSender, index).toStdU16String();
  if (!group.isEmpty()) Label2->setText(EntryAt(group, index));
  return address;
}
