/*
 * Implements the location library's control and device types on GObject, leaving their shared
 * state to CGpsDesktop. The control stores two integer preferences as properties and exposes the
 * error-verbose and gpsd-stopped signals. Start, stop and the lookup of the default control all go
 * to CGpsDesktop, which also hears of each control's finalization. Each device registers itself
 * from init and unregisters in finalize, owns a zeroed fix for its whole life, and has a changed
 * signal.
 */
#include "platform/liblocation.h"

#include "platform/cgpsdesktop.h"

using Orvik::CGpsDesktop;

namespace {

enum ControlProperty
{
    PROPERTY_PREFERRED_METHOD = 1,
    // This takes the value 2 by following the previous enumerator.
    PROPERTY_PREFERRED_INTERVAL
};

// Each name serves both as the property's name and as its nick.
const char PREFERRED_METHOD[] = "preferred-method";
const char PREFERRED_INTERVAL[] = "preferred-interval";

// G_PARAM_STATIC_STRINGS fits here because the names are static arrays that outlive the class.
const GParamFlags INTEGER_PROPERTY_FLAGS =
    static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);

} // namespace

// LocationGPSDControl

struct _LocationGPSDControl
{
    GObject parent_instance;
    gint preferredMethod;
    gint preferredInterval;
};

G_DEFINE_TYPE(LocationGPSDControl, location_gpsd_control, G_TYPE_OBJECT)

static gint* controlProperty(GObject* object, guint propertyId)
{
    // Maps a property id to the field behind it, or to null for an unknown id. The setter and
    // getter share this, so both always touch the same field.
    LocationGPSDControl* control = LOCATION_GPSD_CONTROL(object);
    switch (propertyId) {
    case PROPERTY_PREFERRED_METHOD:
        return &control->preferredMethod;
    case PROPERTY_PREFERRED_INTERVAL:
        return &control->preferredInterval;
    default:
        return nullptr;
    }
}

static void location_gpsd_control_set_property(GObject* object, guint propertyId,
                                               const GValue* value, GParamSpec* pspec)
{
    // GObject checks a value against the spec's range of 0 to G_MAXINT before this runs, so a
    // negative number is not stored.
    if (gint* property = controlProperty(object, propertyId))
        *property = g_value_get_int(value);
    else
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, propertyId, pspec);
}

static void location_gpsd_control_get_property(GObject* object, guint propertyId, GValue* value,
                                               GParamSpec* pspec)
{
    if (gint* property = controlProperty(object, propertyId))
        g_value_set_int(value, *property);
    else
        G_OBJECT_WARN_INVALID_PROPERTY_ID(object, propertyId, pspec);
}

static void location_gpsd_control_finalize(GObject* object)
{
    // CGpsDesktop hears of the end before chaining up, while the pointer is still a valid control.
    CGpsDesktop::forgetControl(LOCATION_GPSD_CONTROL(object));
    G_OBJECT_CLASS(location_gpsd_control_parent_class)->finalize(object);
}

static void location_gpsd_control_class_init(LocationGPSDControlClass* controlClass)
{
    GObjectClass* objectClass = G_OBJECT_CLASS(controlClass);
    objectClass->set_property = location_gpsd_control_set_property;
    objectClass->get_property = location_gpsd_control_get_property;
    objectClass->finalize = location_gpsd_control_finalize;
    // The method flags share one int: GNSS | AGNSS, that is 4 | 8, is stored as 12. The range
    // starts at 0, which is USER_SELECTED and also the default.
    g_object_class_install_property(
        objectClass, PROPERTY_PREFERRED_METHOD,
        g_param_spec_int(PREFERRED_METHOD, PREFERRED_METHOD, "Positioning methods, as flags", 0,
                         G_MAXINT, LOCATION_METHOD_USER_SELECTED, INTEGER_PROPERTY_FLAGS));
    g_object_class_install_property(
        objectClass, PROPERTY_PREFERRED_INTERVAL,
        g_param_spec_int(PREFERRED_INTERVAL, PREFERRED_INTERVAL, "Interval between fixes", 0,
                         G_MAXINT, LOCATION_INTERVAL_DEFAULT, INTEGER_PROPERTY_FLAGS));
    // The error travels as a plain int holding a LocationGPSDControlError.
    g_signal_new(CGpsDesktop::ERROR_VERBOSE, G_TYPE_FROM_CLASS(controlClass), G_SIGNAL_RUN_LAST,
                 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 1, G_TYPE_INT);
    g_signal_new(CGpsDesktop::GPSD_STOPPED, G_TYPE_FROM_CLASS(controlClass), G_SIGNAL_RUN_LAST,
                 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
}

static void location_gpsd_control_init(LocationGPSDControl* control)
{
    // These values match the property specs' defaults, so a read before any set gives the
    // documented default.
    control->preferredMethod = LOCATION_METHOD_USER_SELECTED;
    control->preferredInterval = LOCATION_INTERVAL_DEFAULT;
}

LocationGPSDControl* location_gpsd_control_get_default(void)
{
    // Forwards to CGpsDesktop, which supplies the shared control or null.
    return CGpsDesktop::referenceDefaultControl();
}

void location_gpsd_control_start(LocationGPSDControl* control)
{
    // Only the type is checked; start and stop act on CGpsDesktop's shared state whichever control
    // is given.
    g_return_if_fail(LOCATION_IS_GPSD_CONTROL(control));
    CGpsDesktop::start();
}

void location_gpsd_control_stop(LocationGPSDControl* control)
{
    g_return_if_fail(LOCATION_IS_GPSD_CONTROL(control));
    CGpsDesktop::stop();
}

// LocationGPSDevice

G_DEFINE_TYPE(LocationGPSDevice, location_gps_device, G_TYPE_OBJECT)

static void location_gps_device_finalize(GObject* object)
{
    LocationGPSDevice* device = LOCATION_GPS_DEVICE(object);
    // The device unregisters first, while its fix is still allocated.
    CGpsDesktop::removeDevice(device);
    g_free(device->fix);
    G_OBJECT_CLASS(location_gps_device_parent_class)->finalize(object);
}

static void location_gps_device_class_init(LocationGPSDeviceClass* deviceClass)
{
    G_OBJECT_CLASS(deviceClass)->finalize = location_gps_device_finalize;
    g_signal_new(CGpsDesktop::CHANGED, G_TYPE_FROM_CLASS(deviceClass), G_SIGNAL_RUN_LAST, 0,
                 nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
}

static void location_gps_device_init(LocationGPSDevice* device)
{
    device->status = LOCATION_GPS_DEVICE_STATUS_NO_FIX;
    // The zeroed allocation gives mode NOT_SEEN, no fields set and time 0, so a new device has an
    // empty, non-null fix.
    device->fix = g_new0(LocationGPSDeviceFix, 1);
    // Registering in init means every device made with g_object_new is known to CGpsDesktop
    // without a further call.
    CGpsDesktop::addDevice(device);
}

void location_gps_device_reset_last_known(LocationGPSDevice* device)
{
    g_return_if_fail(LOCATION_IS_GPS_DEVICE(device));
    // The device is handed to CGpsDesktop, which does the reset.
    CGpsDesktop::resetLastKnown(device);
}
