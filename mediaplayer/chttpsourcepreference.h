#ifndef ORVIK_CHTTPSOURCEPREFERENCE_H
#define ORVIK_CHTTPSOURCEPREFERENCE_H

#include <QtGlobal>

#include <gst/gst.h>

namespace Orvik {

// While it lives, GStreamer's standard HTTP source ("souphttpsrc") outranks every other source
// element of the protocols it serves, so that a pipeline started meanwhile opens its http://
// address with it. Once the web view has made a media element it registers an HTTP source of its
// own at a high rank, and a radio stream opened with that source gives no stream titles. A
// pipeline makes its source inside gst_element_set_state() on the calling thread, so the ranks are
// restored before anyone else looks at them.
class CHttpSourcePreference
{
public:
    CHttpSourcePreference();
    ~CHttpSourcePreference();

private:
    Q_DISABLE_COPY(CHttpSourcePreference)

    static guint highestCompetingRank(GstElementFactory* pPreferred);
    static bool sharesProtocol(GstElementFactory* pFactory, const gchar* const* pProtocols);

    GstElementFactory* m_pFactory = nullptr;
    guint m_originalRank = GST_RANK_NONE;
};

} // namespace Orvik

#endif
