/*
 * Raises the preferred HTTP source above its rivals for as long as the object lives and puts its
 * rank back when it is destroyed. The constructor looks up the factory, saves its rank and asks
 * highestCompetingRank, which walks every element factory in the registry and uses sharesProtocol
 * to find other URI sources serving one of the same protocols.
 */
#include "mediaplayer/chttpsourcepreference.h"

namespace Orvik {

namespace {

const char PREFERRED_SOURCE[] = "souphttpsrc";

} // namespace

CHttpSourcePreference::CHttpSourcePreference()
    : m_pFactory(gst_element_factory_find(PREFERRED_SOURCE))
{
    if (!m_pFactory)
        return;
    GstPluginFeature* pFeature = GST_PLUGIN_FEATURE(m_pFactory);
    m_originalRank = gst_plugin_feature_get_rank(pFeature);
    // The rank is raised only on a tie or loss. For example, own rank 256 against a rival at 300
    // becomes 301, and a rival at 128 leaves it at 256.
    const guint competingRank = highestCompetingRank(m_pFactory);
    if (competingRank >= m_originalRank)
        gst_plugin_feature_set_rank(pFeature, competingRank + 1);
}

CHttpSourcePreference::~CHttpSourcePreference()
{
    // No factory was found, so no rank was changed and no reference is held.
    if (!m_pFactory)
        return;
    gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(m_pFactory), m_originalRank);
    // Releases the reference that gst_element_factory_find returned, after the rank is restored.
    gst_object_unref(m_pFactory);
}

guint CHttpSourcePreference::highestCompetingRank(GstElementFactory* pPreferred)
{
    const gchar* const* pProtocols = gst_element_factory_get_uri_protocols(pPreferred);
    GList* pFactories = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_ELEMENT_FACTORY);
    // Starts at GST_RANK_NONE (0). With no rival at all, a preferred factory of rank 0 still
    // compares equal and is raised to 1.
    guint rank = GST_RANK_NONE;
    for (GList* pItem = pFactories; pItem; pItem = pItem->next) {
        auto* pFactory = GST_ELEMENT_FACTORY(pItem->data);
        if (pFactory != pPreferred && gst_element_factory_get_uri_type(pFactory) == GST_URI_SRC
            && sharesProtocol(pFactory, pProtocols))
            rank = qMax(rank, gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(pFactory)));
    }
    gst_plugin_feature_list_free(pFactories);
    return rank;
}

bool CHttpSourcePreference::sharesProtocol(GstElementFactory* pFactory,
                                           const gchar* const* pProtocols)
{
    const gchar* const* pOwnProtocols = gst_element_factory_get_uri_protocols(pFactory);
    // A missing protocol list on either side matches nothing, so the factory does not count as a
    // rival.
    for (; pProtocols && *pProtocols; ++pProtocols) {
        for (const gchar* const* pOwn = pOwnProtocols; pOwn && *pOwn; ++pOwn) {
            if (g_ascii_strcasecmp(*pOwn, *pProtocols) == 0)
                return true;
        }
    }
    return false;
}

} // namespace Orvik
