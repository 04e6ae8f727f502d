# The audio library's pure parts: bytes or samples in, values out. No network, no
# FFmpeg, no SDL, so that they are tested alone and fed by the engine's threads.
add_library(quillaudio_parsers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/net/url_resolve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/net/hls_playlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/net/playlist_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decode/ogg_comments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fx/peaking_eq.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fx/reverb.cpp)
target_include_directories(quillaudio_parsers PUBLIC ${PROJECT_SOURCE_DIR})
set_target_properties(quillaudio_parsers PROPERTIES POSITION_INDEPENDENT_CODE ON)
