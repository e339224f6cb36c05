#ifndef ORVIK_TEST_VIDEOERRORPAGE_H
#define ORVIK_TEST_VIDEOERRORPAGE_H

namespace Orvik::Test {

// A player page whose video, at the server's "/media", tells its failure as the page's error event.
inline constexpr char VIDEO_ERROR_PAGE[] = R"(<!DOCTYPE html>
<html><body><video id="video" autoplay src="/media"></video><script>
var video = document.getElementById('video');
video.addEventListener('error', function() {
  jsEventsListener.onJSEvent('mdytbplayer://onerror?code=' + video.error.code);
});
</script></body></html>)";

} // namespace Orvik::Test

#endif
