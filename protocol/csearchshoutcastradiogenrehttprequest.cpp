/*
 * Builds the address of one of two genre lists: the top genres on the lyrics host or the full list
 * on the radio host. The paths are fixed, so the configured host is the only part that varies.
 */
#include "protocol/csearchshoutcastradiogenrehttprequest.h"

#include "protocol/cservicehosts.h"

namespace Orvik {

namespace {

const char TOP_GENRES_PATH[] = "/melodara/services/shoutcast/getTopGenresXML";
const char ALL_GENRES_PATH[] = "/sbin/newxml.phtml";

} // namespace

CSearchShoutcastRadioGenreHttpRequest::CSearchShoutcastRadioGenreHttpRequest(QObject* parent)
    : CHttpRequest<CSearchShoutcastRadioGenreHttpResponse>(parent)
{
}

bool CSearchShoutcastRadioGenreHttpRequest::prepareTopGenres()
{
    return setUrl(CServiceHosts::lyricsUrl(QString::fromLatin1(TOP_GENRES_PATH))) != RESULT_OK;
}

bool CSearchShoutcastRadioGenreHttpRequest::prepareAllGenres()
{
    return setUrl(CServiceHosts::radioUrl(QString::fromLatin1(ALL_GENRES_PATH))) != RESULT_OK;
}

} // namespace Orvik
