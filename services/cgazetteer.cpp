#include "services/cgazetteer.h"

#include <geonames/geonames.h>

#include <memory>

namespace Orvik {

namespace {

struct CityFree
{
    void operator()(GeonamesCity* pCity) const { geonames_city_free(pCity); }
};

// The gazetteer's countries whose names are their formal ones, by the names people use.
const char* const COMMON_COUNTRY_NAMES[][2] = {
    {"United States of America", "United States"},
    {"Hashemite Kingdom of Jordan", "Jordan"},
    {"Hong Kong S.A.R", "Hong Kong"},
    {"Principality of Monaco", "Monaco"},
    {"Republic of Korea", "South Korea"},
    {"Republic of Lithuania", "Lithuania"},
    {"Republic of Moldova", "Moldova"},
};

QString commonCountryName(const char* country)
{
    for (const auto& [formal, common] : COMMON_COUNTRY_NAMES) {
        if (qstrcmp(country, formal) == 0)
            return QString::fromLatin1(common);
    }
    return QString::fromUtf8(country);
}

} // namespace

// Read whole at once: the library's own search takes tens of milliseconds a query, far too
// slow to answer each request with.
QList<CGazetteer::Place> CGazetteer::places()
{
    const int count = geonames_get_n_cities();
    QList<Place> places;
    places.reserve(count);
    for (int index = 0; index < count; ++index) {
        const std::unique_ptr<GeonamesCity, CityFree> pCity(geonames_get_city(index));
        if (!pCity)
            continue;
        places.append({QString::fromUtf8(geonames_city_get_name(pCity.get())),
                       QString::fromUtf8(geonames_city_get_state(pCity.get())),
                       commonCountryName(geonames_city_get_country(pCity.get())),
                       geonames_city_get_latitude(pCity.get()),
                       geonames_city_get_longitude(pCity.get()),
                       qint64(geonames_city_get_population(pCity.get()))});
    }
    return places;
}

} // namespace Orvik
