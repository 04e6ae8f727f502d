#include "tests/integration/faults/fault_rows.h"

#include <stdexcept>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/integration/faults/ogg_stations.h"
#include "tests/support/local_http.h"
#include "tests/support/ogg_link_end.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"

namespace faults {

using audio_test::FaultStations;
using namespace test_support;

namespace {

std::function<std::string()> Plain(std::string path) {
  return [path] { return FaultStations::Plain().Url(path); };
}

std::function<std::string()> Ogg(std::string path) {
  return [path] { return OggStations::url(path); };
}

std::function<std::string()> Harbor(std::string path) {
  return [path] { return HarborStation::url(path); };
}

std::function<std::string()> Tls(std::string path) {
  return [path] { return FaultStations::Tls().Url(path); };
}

FaultRow Fails(std::string name, std::function<std::string()> address, int code, std::chrono::seconds bound = 20s) {
  return {std::move(name), std::move(address), Expect::OpenFails, code, bound};
}

FaultRow Plays(std::string name, std::function<std::string()> address, std::chrono::seconds bound = 20s) {
  return {std::move(name), std::move(address), Expect::Plays, BASS_OK, bound};
}

FaultRow Ends(std::string name, std::function<std::string()> address, std::chrono::seconds bound) {
  return {std::move(name), std::move(address), Expect::Ends, BASS_OK, bound};
}

}  // namespace

std::vector<FaultRow> Rows() {
  const std::string longPath = "/long-" + std::string(100 * 1024, 'a') + ".mp3";
  return {
      // Connections that never get going.
      Fails(
          "RefusedPort", [] { return "http://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/"; },
          BASS_ERROR_FILEOPEN),
      Fails(
          "Unresolvable", [] { return std::string("http://no-such-station.invalid/live"); }, BASS_ERROR_FILEOPEN),
      Fails("AcceptedNeverAnswered", Plain("/silent"), BASS_ERROR_TIMEOUT, 30s),
      Fails("HeadersThenSilence", Plain("/mute"), BASS_ERROR_TIMEOUT, 30s),
      Fails("OneBytePer100ms", Plain("/dribble"), BASS_ERROR_TIMEOUT, 30s),
      Fails("HeadersOf1MB", Plain("/headers?kb=1024"), BASS_ERROR_FILEOPEN, 30s),
      Fails("LettersAfterStatusCode", Plain("/status?line=HTTP/1.1%20200abc"), BASS_ERROR_FILEOPEN),
      // Certificates are checked: a self-signed one is refused.
      Fails("SelfSignedCertificate", Tls("/file.mp3"), BASS_ERROR_SSL),
      // Addresses and answers that are not a station.
      Fails(
          "FileAddress", [] { return std::string("file:///etc/passwd"); }, BASS_ERROR_FILEOPEN, 5s),
      Fails(
          "FtpAddress", [] { return "ftp://127.0.0.1:" + std::to_string(FaultStations::Plain().Port()) + "/"; },
          BASS_ERROR_FILEOPEN, 5s),
      Fails(
          "NoScheme", [] { return "127.0.0.1:" + std::to_string(FaultStations::Plain().Port()) + "/file.mp3"; },
          BASS_ERROR_FILEOPEN, 5s),
      Fails("AddressOf100KB", Plain(longPath), BASS_ERROR_FILEOPEN),
      Fails("NotFound404", Plain("/error/404"), BASS_ERROR_FILEOPEN),
      Fails("Forbidden403", Plain("/error/403"), BASS_ERROR_FILEOPEN),
      Fails("ServerError500", Plain("/error/500"), BASS_ERROR_FILEOPEN),
      Fails("WebPage", Plain("/html"), BASS_ERROR_FILEFORM),
      Fails("Garbage", Plain("/garbage"), BASS_ERROR_FILEFORM),
      Fails("EmptyBody", Plain("/empty"), BASS_ERROR_FILEFORM),
      // Redirects: ten are followed, the eleventh is not; none leaves http and https.
      Plays("TenRedirects", Plain("/redirect/9")),
      Fails("ElevenRedirects", Plain("/redirect/10"), BASS_ERROR_FILEOPEN),
      Fails("RedirectLoop", Plain("/loop"), BASS_ERROR_FILEOPEN),
      Fails("RedirectToFile", Plain("/to-file"), BASS_ERROR_FILEOPEN),
      // ICY metadata intervals no server should send: the body is audio alone.
      Plays("MetaintZero", Plain("/icy?metaint=0")).withMeta(""),
      Plays("MetaintNegative", Plain("/icy?metaint=-5")).withMeta(""),
      Plays("MetaintNotANumber", Plain("/icy?metaint=abc")).withMeta(""),
      Plays("MetaintTenToTheTwelve", Plain("/icy?metaint=1000000000000")).withMeta(""),
      Plays("MetaintPast64Bits", Plain("/icy?metaint=99999999999999999999")).withMeta(""),
      Plays("MetaintOverOneMB", Plain("/icy?metaint=2000000")).withMeta(""),
      // An interval of one byte is odd but valid: metadata after every audio byte.
      Plays("MetaintOne", Plain("/icy?metaint=1&title=Byte")).withMeta("StreamTitle='Byte';"),
      // Metadata blocks of the longest length (255 x 16 bytes).
      Plays("MetadataOf255Blocks", Plain("/icy-oversized")).withMeta(std::string(4080, 'A')),
      Plays("MetadataOf255BlocksOfGarbage", Plain("/icy-garbage")),
      // Cut off inside a metadata block, every time: tried again for a while, then the
      // end; the cut block is never a title.
      Ends("MetadataTruncated", Plain("/icy-truncated"), 60s).withMeta(""),
      // The bytes of the title as the station sent them; the player decodes them.
      Plays("TitleInLatin1", Plain("/icy?metaint=4000&title=Zo%C3%AB%20Keating&charset=latin-1"))
          .withMeta("StreamTitle='Zo\xEB Keating';"),
      // Bodies that do not add up.
      Ends("ChunkSizesThatLie", Plain("/lying-chunks/lies"), 60s).asks("/lying-chunks/lies", 12),
      Ends("ContentLengthShorterThanBody", Plain("/short-length"), 30s),
      // Station links (PLS).
      Fails("PlsOfDeadEntries", Plain("/link/dead-mirrors.pls"), BASS_ERROR_FILEOPEN, 30s)
          .asks("/link/dead-mirrors.pls", 1),
      Fails("PlsOfItself", Plain("/self/itself.pls"), BASS_ERROR_FILEFORM).asks("/self/itself.pls", 1),
      // 64 entries, each a link of 64 entries of its own: a few dozen requests, not 64^3.
      Fails("PlsThatFansOut", Plain("/fan/wide"), BASS_ERROR_FILEFORM, 30s).asks("/fan/wide", 40),
      // Three mirrors that accept and never answer, then one that plays: reached within
      // the opening cap that the default time-out gives.
      Plays("PlsOfSilentEntriesThenAGoodOne", Plain("/link/slow-mirrors.pls"), 30s).asks("/counted/mirror-good", 1),
      // HLS media playlists.
      Fails("HlsSegmentsAllMissing", Plain("/hls/missing/list.m3u8?segments=19999"), BASS_ERROR_FILEOPEN, 40s)
          .asks("/hls/missing", 10),
      Ends("HlsSegmentsMissingAfterTheFirst", Plain("/hls/after/list.m3u8?segments=6&audio=1"), 40s)
          .asks("/hls/after", 12),
      // Past the playlist's limits (20,000 segments, lines of 16 KB): refused at once,
      // and asked once.
      Fails("HlsOf100000Lines", Plain("/hls/lines/list.m3u8?segments=50000&audio=1"), BASS_ERROR_FILEFORM)
          .asks("/hls/lines", 1),
      Fails("HlsSegmentAddressOf100KB", Plain("/hls/long/list.m3u8?segments=3&audio=1&uri=long"), BASS_ERROR_FILEFORM)
          .asks("/hls/long", 1),
      // Segments on file:// addresses are never read: only the playlist is asked for.
      Fails("HlsFileSegments", Plain("/hls/file/list.m3u8?segments=3&uri=file"), BASS_ERROR_FILEOPEN, 40s)
          .asks("/hls/file", 1),
      Fails("HlsListingItself", Plain("/hls/self/list.m3u8?segments=3&uri=self"), BASS_ERROR_FILEFORM, 40s)
          .asks("/hls/self", 10),
      // A live playlist that never changes, numbered from the largest signed 64-bit
      // number: played from three segments before its newest, each once, and then the
      // end, instead of wrapping round and playing them again on every reload.
      Ends("HlsHugeMediaSequence", Plain("/hls/huge/list.m3u8?segments=5&audio=5&live=1&sequence=9223372036854775807"),
           60s)
          .asks("/hls/huge/audio2.mp3", 1)
          .asks("/hls/huge/audio3.mp3", 1)
          .asks("/hls/huge/audio4.mp3", 1),
      // Ogg Opus links that each end with an empty packet: plays on across every change
      // of link to the end of the last.
      Ends("OggOpusLinksEndingWithEmptyPackets", Plain("/files/chain.opus"), 40s).oggChanges(2),
      // Pages sent only as their sound is due, with no head start: once it plays it
      // never runs dry.
      Plays("RealTimePagesWithoutHeadStart", Plain("/paced/live.opus"), 30s).withSteadyFor(5s),
      // The same for an MP3 station whose answer begins inside a frame.
      Plays("RealTimeMp3FromInsideAFrame", Plain("/mid-frame.mp3"), 30s).withSteadyFor(5s),
      // A listener who joins a chained station between two titles: the header pages of
      // one link, then data pages of another without its beginning, until the next
      // link begins. The pages nothing can decode are skipped, and the next link plays.
      Plays("OggOpusJoinedBetweenTitles", Ogg("/joined.opus"), 20s).oggChanges(1),
      Plays("OggVorbisJoinedBetweenTitles", Ogg("/joined.ogg"), 20s).oggChanges(1),
      // A chained Ogg Opus station in real time with no head start, a new link every
      // 2 s: the changes of link never leave the output empty.
      Plays("RealTimeChainedOggOpus", Ogg("/chained.opus"), 30s).withSteadyFor(5s).oggChanges(3),
      // A station that sends as liquidsoap's harbor does: no head start, writes of 8 KB
      // that end anywhere in a page, a listener who joins 5 s into a link of 40 s gets
      // its headers, then its pages from the next one due (a gap in the sequence, the
      // first packet the end of one begun before). With the player's buffer it plays on
      // from there without running dry, though a write of Vorbis holds three seconds.
      Plays("ChunkedOggOpusJoinedMidLink", Harbor("/live.opus?at=5"), 20s).steadyWithPlayerBuffer(20s),
      Plays("ChunkedOggVorbisJoinedMidLink", Harbor("/live.ogg?at=5"), 20s).steadyWithPlayerBuffer(20s),
      // The same, joined as the title changes: 3 s of another link's pages, whose headers
      // never came, then the next link. It plays once the next link's first sound has
      // come (Opus within 2 s, Vorbis, whose headers fill half a write, 7 s): the pace
      // measured from the bytes nothing could decode held it back as long again.
      Plays("ChunkedOggOpusJoinedBetweenTitles", Harbor("/live.opus?at=5&join=between"), 6s).oggChanges(1),
      Plays("ChunkedOggVorbisJoinedBetweenTitles", Harbor("/live.ogg?at=5&join=between"), 11s).oggChanges(1),
      // A label that the bytes contradict: the bytes decide.
      Ends("OggLabelledAsMpeg", Plain("/files/chain.opus?type=audio/mpeg"), 40s),
  };
}

FaultRow FaultRow::asks(std::string path, int most) && {
  requests.push_back({std::move(path), most});
  return std::move(*this);
}

FaultRow FaultRow::withMeta(std::string text) && {
  meta = std::move(text);
  return std::move(*this);
}

FaultRow FaultRow::oggChanges(int least) && {
  minOggChanges = least;
  return std::move(*this);
}

FaultRow FaultRow::withSteadyFor(std::chrono::seconds seconds) && {
  steadyFor = seconds;
  return std::move(*this);
}

FaultRow FaultRow::steadyWithPlayerBuffer(std::chrono::seconds seconds) && {
  steadyFor = seconds;
  bufferMs = 5000;
  return std::move(*this);
}

void PrintTo(const FaultRow& row, std::ostream* os) {
  *os << row.name;
}

FaultRow Row(const std::string& name) {
  for (FaultRow& row : Rows())
    if (row.name == name) return row;
  throw std::invalid_argument("no fault row " + name);
}

void AddOggFiles() {
  const TempDir folder("quillon-fault-ogg-");
  std::string chain;
  for (int link = 0; link < 3; ++link) {
    const OggToneSpec spec{440.0 + 110 * link, 2, 0.5, {{"TITLE", "Link " + std::to_string(link + 1)}}};
    const OggLinkEnd end = link % 2 ? OggLinkEnd::EmptyEndPage : OggLinkEnd::EmptyPacketOnLastPage;
    chain += WithLinkEnd(MakeOggTone(folder.Path().string(), OggCodec::Opus, spec), end);
  }
  FaultStations::Plain().AddFile("chain.opus", chain);
  FaultStations::Plain().AddFile("live.opus",
                                 MakeOggTone(folder.Path().string(), OggCodec::Opus, {523.25, 30, 0.5, {}}));
}

}  // namespace faults
