/*
 * Defines a GStreamer element type that handles http and https URIs by only storing the URI it is
 * given. It is registered under FACTORY_NAME at a rank above the web view's source, so elements
 * chosen by rank for those URIs pick it first. The type adds no pads, so a stream opened through
 * it never plays.
 */
#include "tests/support/decoyhttpsource.h"

#include <gst/gst.h>

namespace {

// Above the web view's own source (primary + 100).
const guint DECOY_RANK = GST_RANK_PRIMARY + 200;

struct DecoyHttpSrc
{
    // The parent instance comes first so that the GObject and GStreamer casts of an instance work.
    GstElement parent;
    // Owned copy of the last URI set; freed when it is replaced and on finalize.
    gchar* uri;
};

struct DecoyHttpSrcClass
{
    GstElementClass parentClass;
};

GType decoy_http_src_get_type();

DecoyHttpSrc* asDecoy(gpointer pObject)
{
    return G_TYPE_CHECK_INSTANCE_CAST(pObject, decoy_http_src_get_type(), DecoyHttpSrc);
}

GstURIType decoyUriType(GType)
{
    return GST_URI_SRC;
}

const gchar* const* decoyProtocols(GType)
{
    static const gchar* const protocols[] = {"http", "https", nullptr};
    return protocols;
}

gchar* decoyGetUri(GstURIHandler* pHandler)
{
    // Returns a new copy, which the caller frees.
    return g_strdup(asDecoy(pHandler)->uri);
}

gboolean decoySetUri(GstURIHandler* pHandler, const gchar* uri, GError**)
{
    DecoyHttpSrc* pDecoy = asDecoy(pHandler);
    // Any URI is accepted; the old copy is freed before the new one is stored.
    g_free(pDecoy->uri);
    pDecoy->uri = g_strdup(uri);
    return TRUE;
}

void decoyUriHandlerInit(gpointer pInterface, gpointer)
{
    auto* pHandler = static_cast<GstURIHandlerInterface*>(pInterface);
    pHandler->get_type = decoyUriType;
    pHandler->get_protocols = decoyProtocols;
    pHandler->get_uri = decoyGetUri;
    pHandler->set_uri = decoySetUri;
}

G_DEFINE_TYPE_WITH_CODE(DecoyHttpSrc, decoy_http_src, GST_TYPE_ELEMENT,
                        G_IMPLEMENT_INTERFACE(GST_TYPE_URI_HANDLER, decoyUriHandlerInit))

void decoyFinalize(GObject* pObject)
{
    g_free(asDecoy(pObject)->uri);
    // Chains to the parent's finalize after freeing the URI.
    G_OBJECT_CLASS(decoy_http_src_parent_class)->finalize(pObject);
}

void decoy_http_src_class_init(DecoyHttpSrcClass* pClass)
{
    G_OBJECT_CLASS(pClass)->finalize = decoyFinalize;
    gst_element_class_set_static_metadata(GST_ELEMENT_CLASS(pClass), "Decoy HTTP source",
                                          "Source/Network", "Opens nothing",
                                          "Melodara tests");
}

void decoy_http_src_init(DecoyHttpSrc*)
{
}

} // namespace

namespace Orvik::Test {

bool DecoyHttpSource::registerElement()
{
    // Initialises GStreamer if the caller hasn't.
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    // A static local, so registration runs once per process; later calls return the first result
    // even if it failed.
    static const bool registered =
        gst_element_register(nullptr, FACTORY_NAME, DECOY_RANK, decoy_http_src_get_type());
    return registered;
}

} // namespace Orvik::Test
