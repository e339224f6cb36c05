/*
 * Maps the application-context C calls onto COssoService, which is osso_context_t itself.
 * osso_initialize creates it and osso_deinitialize deletes it. Every other call returns
 * OSSO_INVALID for a null context and otherwise forwards to one of its methods. Remote calls reach
 * only the browser, and their variadic arguments are read into a QVariantList before COssoService
 * sends them.
 */
#include "platform/libosso.h"

#include "platform/cossoservice.h"

#include <QVariantList>

#include <cstdarg>

using Orvik::COssoService;

namespace {

const char OSSO_BROWSER[] = "osso_browser";

// Reads (type code, value) pairs up to DBUS_TYPE_INVALID; false on a type that cannot be sent.
bool readArguments(int type, va_list list, QVariantList* pArguments)
{
    // The first type code arrives as a named parameter and later ones from the list, and a zero
    // code ends the loop. For example, INT32, 5, STRING, "x", INVALID gives [5, "x"].
    for (; type != DBUS_TYPE_INVALID; type = va_arg(list, int)) {
        switch (type) {
        case DBUS_TYPE_INT32:
            pArguments->append(qint32(va_arg(list, gint32)));
            break;
        case DBUS_TYPE_UINT32:
            pArguments->append(quint32(va_arg(list, guint32)));
            break;
        case DBUS_TYPE_BOOLEAN:
            // gboolean is an int, so any non-zero value becomes true.
            pArguments->append(va_arg(list, gboolean) != FALSE);
            break;
        case DBUS_TYPE_DOUBLE:
            pArguments->append(va_arg(list, gdouble));
            break;
        case DBUS_TYPE_STRING:
            pArguments->append(QString::fromUtf8(va_arg(list, const gchar*)));
            break;
        default:
            // On an unknown code, reading stops at once, because the size of its value is unknown
            // and further reads would misalign the list.
            return false;
        }
    }
    return true;
}

} // namespace

osso_context_t* osso_initialize(const char* application, const char*, gboolean, GMainContext*)
{
    // A null name gives a null context; the other parameters are ignored.
    return application ? COssoService::create(QString::fromUtf8(application)) : nullptr;
}

void osso_deinitialize(osso_context_t* osso)
{
    delete osso;
}

osso_return_t osso_rpc_set_default_cb_f(osso_context_t* osso, osso_rpc_cb_f* cb, void* data)
{
    if (!osso)
        return OSSO_INVALID;
    osso->setRpcCallback(cb, data);
    return OSSO_OK;
}

osso_return_t osso_hw_set_display_event_cb(osso_context_t* osso, osso_display_event_cb_f* cb,
                                           void* data)
{
    if (!osso)
        return OSSO_INVALID;
    osso->setDisplayCallback(cb, data);
    return OSSO_OK;
}

osso_return_t osso_rpc_run_with_defaults(osso_context_t* osso, const char* application,
                                         const char* method, osso_rpc_t* retval,
                                         int argumentType, ...)
{
    // Only the name osso_browser is accepted. Any other name, or a missing context or method, is
    // refused before the arguments are read.
    if (!osso || !application || !method || qstrcmp(application, OSSO_BROWSER) != 0)
        return OSSO_INVALID;
    QVariantList arguments;
    va_list list;
    va_start(list, argumentType);
    const bool valid = readArguments(argumentType, list, &arguments);
    va_end(list);
    // A single bad type code rejects the whole call, so nothing is sent.
    if (!valid)
        return OSSO_INVALID;
    // The reply is marked empty because no reply is awaited.
    if (retval)
        retval->type = DBUS_TYPE_INVALID;
    osso->callBrowser(QString::fromUtf8(method), arguments);
    return OSSO_OK;
}

osso_return_t osso_application_top(osso_context_t* osso, const char*, const char*)
{
    if (!osso)
        return OSSO_INVALID;
    osso->raiseApplication();
    return OSSO_OK;
}
