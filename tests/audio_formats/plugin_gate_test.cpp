// Formats behind a plug-in fail with FILEFORM until the player loads that plug-in;
// MP3 needs none.

#include <gtest/gtest.h>

#include <thread>

#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/hls_tone_writer.h"
#include "tests/support/http_folder_server.h"
#include "tests/support/icecast_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_source.h"

using namespace audio_test;
using namespace formats_test;
using namespace test_support;

// The refusals come before LoadPlugins on purpose: they hold only while the process has no plug-in
// loaded, so moving the load up or sharing the process with a test that loads plug-ins would break
// them.
TEST(PluginGate, FormatsFailWithFileformUntilTheirPluginIsLoaded) {
  IcecastServer server;
  ToneSource aac(server, "/gate.aac", ToneFormat::Aac);
  ToneSource opus(server, "/gate.opus", ToneFormat::OggOpus);
  ToneSource flac(server, "/gate.flac.ogg", ToneFormat::OggFlac);
  ToneSource mp3(server, "/gate.mp3", ToneFormat::Mp3);
  TempDir folder("quillon-gate-hls-");
  HlsToneOptions hlsOptions;
  hlsOptions.codec = HlsAudioCodec::Mp3;  // HLS itself needs its plug-in, whatever the codec
  HlsToneWriter hls(folder.Path(), hlsOptions);
  HttpFolderServer web(folder.Path());
  std::this_thread::sleep_for(2s);
  RecordedOutput output;

  // The same four addresses are opened before and after the load, with the sources still running,
  // so the plug-ins are what changes the answer.
  const std::vector<std::string> gated = {aac.Url(), opus.Url(), flac.Url(), web.Url(hls.PlaylistPath())};
  for (const std::string& url : gated) {
    EXPECT_EQ(OpenLikePlayer(url), 0u) << url;
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM) << url;
  }
  // The MP3 control shows that icecast and the output already work at this point, which ties the
  // failures above to the format and not to the connection.
  const HSTREAM plain = OpenLikePlayer(mp3.Url());
  EXPECT_NE(plain, 0u) << "error " << BASS_ErrorGetCode();
  BASS_StreamFree(plain);

  // A missing plug-in file gives handle 0 and its own code, FILEOPEN.
  EXPECT_EQ(BASS_PluginLoad("no_such_plugin.dll", 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
  ASSERT_TRUE(LoadPlugins());
  for (const std::string& url : gated) {
    const HSTREAM stream = OpenLikePlayer(url);
    EXPECT_NE(stream, 0u) << url << " error " << BASS_ErrorGetCode();
    BASS_StreamFree(stream);
  }
}
