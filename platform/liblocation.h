#ifndef ORVIK_LIBLOCATION_H
#define ORVIK_LIBLOCATION_H

// The phone's location library, as this program uses it, standing on GObject on a desktop (see
// docs/platform.md). Every function is called on the GUI thread, and every signal reaches its
// handlers there. A desktop has no GPS receiver: positioning starts and stops, but no fix comes.

#include <glib-object.h>

G_BEGIN_DECLS

// The enumerations have a fixed underlying type, so that any number a signal carries is a value
// of its type.
typedef enum : gint
{
    LOCATION_GPS_DEVICE_STATUS_NO_FIX = 0,
    LOCATION_GPS_DEVICE_STATUS_FIX = 1,
    LOCATION_GPS_DEVICE_STATUS_DGPS_FIX = 2
} LocationGPSDeviceStatus;

typedef enum : gint
{
    LOCATION_GPS_DEVICE_MODE_NOT_SEEN = 0,
    LOCATION_GPS_DEVICE_MODE_NO_FIX = 1,
    LOCATION_GPS_DEVICE_MODE_2D = 2,
    LOCATION_GPS_DEVICE_MODE_3D = 3
} LocationGPSDeviceMode;

// Which fields of a fix carry a value.
#define LOCATION_GPS_DEVICE_LATLONG_SET 16
#define LOCATION_GPS_DEVICE_TIME_SET 32

typedef enum : gint
{
    LOCATION_ERROR_USER_REJECTED_DIALOG = 0,
    LOCATION_ERROR_USER_REJECTED_SETTINGS = 1,
    LOCATION_ERROR_BT_GPS_NOT_AVAILABLE = 2,
    LOCATION_ERROR_METHOD_NOT_ALLOWED_IN_OFFLINE_MODE = 3,
    LOCATION_ERROR_SYSTEM = 4
} LocationGPSDControlError;

// Positioning methods, combined as flags in the control's "preferred-method".
#define LOCATION_METHOD_USER_SELECTED 0
#define LOCATION_METHOD_CWP 1
#define LOCATION_METHOD_ACWP 2
#define LOCATION_METHOD_GNSS 4
#define LOCATION_METHOD_AGNSS 8

// The control's "preferred-interval": the platform's own interval between fixes.
#define LOCATION_INTERVAL_DEFAULT 0

// A position as the receiver last reported it. time is in seconds since 1970 (0 when unknown),
// latitude and longitude in degrees.
typedef struct
{
    LocationGPSDeviceMode mode;
    guint32 fields;
    gdouble time;
    gdouble latitude;
    gdouble longitude;
} LocationGPSDeviceFix;

// The control of the positioning daemon, shared by every user of the process. Integer properties
// "preferred-method" and "preferred-interval" apply to the next start. Signals "error-verbose"
// (LocationGPSDControl*, LocationGPSDControlError, gpointer) and "gpsd-stopped"
// (LocationGPSDControl*, gpointer): the daemon failed, or stopped by itself.
#define LOCATION_TYPE_GPSD_CONTROL (location_gpsd_control_get_type())
G_DECLARE_FINAL_TYPE(LocationGPSDControl, location_gpsd_control, LOCATION, GPSD_CONTROL, GObject)

// The receiver's state, made with g_object_new(LOCATION_TYPE_GPS_DEVICE, NULL). Signal "changed"
// (LocationGPSDevice*, gpointer) follows every new state. fix is never null.
#define LOCATION_TYPE_GPS_DEVICE (location_gps_device_get_type())
G_DECLARE_FINAL_TYPE(LocationGPSDevice, location_gps_device, LOCATION, GPS_DEVICE, GObject)

struct _LocationGPSDevice
{
    GObject parent_instance;
    LocationGPSDeviceStatus status;
    LocationGPSDeviceFix* fix;
};

// The shared control with a new reference, or null when the platform's location service is not
// available.
LocationGPSDControl* location_gpsd_control_get_default(void);

// Positioning begins / ends. Stopping reports nothing: "gpsd-stopped" tells only of a daemon
// that stopped by itself.
void location_gpsd_control_start(LocationGPSDControl* control);
void location_gpsd_control_stop(LocationGPSDControl* control);

// Forgets the last fix: the device reports no fix until a new one comes.
void location_gps_device_reset_last_known(LocationGPSDevice* device);

G_END_DECLS

#endif
