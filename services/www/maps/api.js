// The map script of the local map service. A page loads it with a script element, e.g.
//   <script src="http://HOST:PORT/maps?file=api&amp;v=2.121&amp;key=KEY"></script>
// and gets the map objects GMap2, GLatLng, GIcon, GSize, GPoint, GMarker, GEvent,
// GMapTypeControl, GLargeMapControl, GBrowserIsCompatible and GUnload. The maps are drawn by
// Leaflet with the tiles of the local map service; Leaflet, its style sheet and the tiles come
// from the host that served this script. Nothing is animated: every move and zoom is done, and
// its events are sent, before the call that asked for it returns.
(function () {
  "use strict";

  var MAX_TILE_ZOOM = 5;   // the highest zoom level that has tiles; above it they are scaled up
  var MAX_ZOOM = 18;
  var DEFAULT_POPUP_OFFSET = { x: 0, y: 7 };  // Leaflet's: its tip then points at the place
  var WHOLE_TURN = 360;

  var scripts = document.getElementsByTagName("script");
  var thisScript = document.currentScript || scripts[scripts.length - 1];
  var host = thisScript.src.replace(/^([a-z][a-z0-9+.-]*:\/\/[^\/?#]*).*$/i, "$1");

  document.write('<link rel="stylesheet" type="text/css" href="' + host + '/leaflet/leaflet.css">');
  document.write('<script type="text/javascript" src="' + host + '/leaflet/leaflet.js"><\/script>');

  var maps = [];
  var QuietMap = null;

  // A Leaflet map whose pans are never animated (zoom and fade animations are options).
  function quietMapClass() {
    if (!QuietMap) {
      QuietMap = L.Map.extend({
        panBy: function (offset, options) {
          var still = L.extend({}, options, { animate: false });
          return L.Map.prototype.panBy.call(this, offset, still);
        }
      });
    }
    return QuietMap;
  }

  function wrapLongitude(lng) {
    return ((lng + 180) % WHOLE_TURN + WHOLE_TURN) % WHOLE_TURN - 180;
  }

  // ---- events ----

  var GEvent = {
    addListener: function (source, name, handler) {
      var listener = { handler: handler };
      listenersOf(source, name).push(listener);
      return listener;
    },
    trigger: function (source, name) {
      var args = Array.prototype.slice.call(arguments, 2);
      var list = listenersOf(source, name).slice();
      for (var i = 0; i < list.length; ++i)
        list[i].handler.apply(source, args);
    }
  };

  function listenersOf(source, name) {
    if (!source.__gevents)
      source.__gevents = {};
    if (!source.__gevents[name])
      source.__gevents[name] = [];
    return source.__gevents[name];
  }

  // ---- values ----

  // A place; unless unbounded, the latitude is clamped to -90..90 and the longitude wrapped
  // into -180..180.
  function GLatLng(lat, lng, unbounded) {
    lat = Number(lat);
    lng = Number(lng);
    this._lat = unbounded ? lat : Math.max(-90, Math.min(90, lat));
    this._lng = unbounded ? lng : wrapLongitude(lng);
  }
  GLatLng.prototype.lat = function () { return this._lat; };
  GLatLng.prototype.lng = function () { return this._lng; };

  function toLeaflet(latlng) {
    return L.latLng(latlng.lat(), latlng.lng());
  }

  // The visible area: the south-west corner within -180..180 and the north-east corner east of
  // it by the visible width (so it may pass 180), at most the whole world.
  function GLatLngBounds(sw, ne) {
    this._sw = sw;
    this._ne = ne;
  }
  GLatLngBounds.prototype.getSouthWest = function () { return this._sw; };
  GLatLngBounds.prototype.getNorthEast = function () { return this._ne; };

  function GSize(width, height) {
    this.width = width;
    this.height = height;
  }

  function GPoint(x, y) {
    this.x = x;
    this.y = y;
  }

  // A marker picture: image, iconSize (GSize), iconAnchor (GPoint, the pixel of the image on
  // the place), infoWindowAnchor (GPoint, the pixel where the info window points to).
  function GIcon(copy, image) {
    if (copy) {
      for (var key in copy) {
        if (Object.prototype.hasOwnProperty.call(copy, key))
          this[key] = copy[key];
      }
    }
    if (image)
      this.image = image;
  }

  function leafletIcon(icon) {
    if (!icon || !icon.image)
      return new L.Icon.Default();
    var options = { iconUrl: icon.image, className: "" };
    if (icon.iconSize)
      options.iconSize = [icon.iconSize.width, icon.iconSize.height];
    if (icon.iconAnchor)
      options.iconAnchor = [icon.iconAnchor.x, icon.iconAnchor.y];
    return L.icon(options);
  }

  // Where an info window opened on a marker with this icon points, as a popup offset.
  function popupOffset(icon) {
    var offset = L.point(DEFAULT_POPUP_OFFSET.x, DEFAULT_POPUP_OFFSET.y);
    if (icon && icon.infoWindowAnchor && icon.iconAnchor) {
      offset = offset.add([icon.infoWindowAnchor.x - icon.iconAnchor.x,
                           icon.infoWindowAnchor.y - icon.iconAnchor.y]);
    }
    return offset;
  }

  // ---- overlays and controls ----

  // A marker at a place; the second argument is a GIcon or options { icon: GIcon }.
  // Events: "click" (the marker's place).
  function GMarker(latlng, iconOrOptions) {
    var icon = iconOrOptions instanceof GIcon ? iconOrOptions
                                              : (iconOrOptions && iconOrOptions.icon);
    var self = this;
    this._latlng = latlng;
    this._icon = icon;
    this._map = null;
    this._marker = L.marker(toLeaflet(latlng), { icon: leafletIcon(icon), keyboard: false });
    this._marker.on("click", function () { GEvent.trigger(self, "click", self._latlng); });
  }
  GMarker.prototype.getLatLng = function () { return this._latlng; };
  GMarker.prototype.getIcon = function () { return this._icon; };
  GMarker.prototype.openInfoWindowHtml = function (html) {
    if (this._map)
      this._map._openInfoWindow(this._latlng, html, popupOffset(this._icon));
  };
  GMarker.prototype._addTo = function (map) {
    this._map = map;
    this._marker.addTo(map._map);
  };
  GMarker.prototype._remove = function () {
    this._marker.remove();
    this._map = null;
  };

  // The zoom in and out buttons.
  function GLargeMapControl() {}
  GLargeMapControl.prototype._addTo = function (map) {
    L.control.zoom({ position: "topleft" }).addTo(map._map);
  };

  // There is one kind of map only, so there is nothing to choose.
  function GMapTypeControl() {}
  GMapTypeControl.prototype._addTo = function () {};

  function GInfoWindow(map) {
    this._map = map;
  }
  GInfoWindow.prototype.isHidden = function () {
    var popup = this._map._map._popup;
    return !popup || !this._map._map.hasLayer(popup);
  };

  // ---- the map ----

  // A map drawn into a container element. Call setCenter first.
  // Events: "moveend", "zoomend" (old level, new level), "infowindowopen", "infowindowclose".
  function GMap2(container) {
    var self = this;
    L.Icon.Default.imagePath = host + "/leaflet/images/";
    var Map = quietMapClass();
    this._map = new Map(container, {
      zoomControl: false,
      attributionControl: false,
      zoomAnimation: false,
      fadeAnimation: false,
      markerZoomAnimation: false,
      inertia: false
    });
    L.tileLayer(host + "/tiles/{z}/{x}/{y}.png",
                { maxNativeZoom: MAX_TILE_ZOOM, maxZoom: MAX_ZOOM }).addTo(this._map);
    this._overlays = [];
    this._zoom = undefined;
    this._infoWindow = new GInfoWindow(this);
    this._map.on("zoomend", function () {
      var oldZoom = self._zoom;
      self._zoom = self._map.getZoom();
      GEvent.trigger(self, "zoomend", oldZoom, self._zoom);
    });
    this._map.on("moveend", function () { GEvent.trigger(self, "moveend"); });
    // The window opens first and moves into view after: the move comes while it is open.
    this._map.on("popupopen", function (event) {
      GEvent.trigger(self, "infowindowopen");
      event.popup.options.autoPan = true;
      event.popup.update();
    });
    this._map.on("popupclose", function () { GEvent.trigger(self, "infowindowclose"); });
    maps.push(this);
  }

  GMap2.prototype.setCenter = function (latlng, zoom) {
    var level = zoom === undefined ? this._map.getZoom() : zoom;
    // A reset, not a pan: a pan would stop on a whole pixel near the place.
    this._map.setView(toLeaflet(latlng), level, { reset: true });
  };
  GMap2.prototype.getCenter = function () {
    var center = this._map.getCenter();
    return new GLatLng(center.lat, center.lng);
  };
  GMap2.prototype.getZoom = function () { return this._map.getZoom(); };
  GMap2.prototype.getBounds = function () {
    var bounds = this._map.getBounds();
    var west = bounds.getWest();
    var width = Math.min(bounds.getEast() - west, WHOLE_TURN);
    west = width >= WHOLE_TURN ? -180 : wrapLongitude(west);
    return new GLatLngBounds(new GLatLng(bounds.getSouth(), west, true),
                             new GLatLng(bounds.getNorth(), west + width, true));
  };
  GMap2.prototype.checkResize = function () { this._map.invalidateSize({ animate: false }); };
  GMap2.prototype.addControl = function (control) { control._addTo(this); };
  GMap2.prototype.addOverlay = function (overlay) {
    overlay._addTo(this);
    this._overlays.push(overlay);
  };
  // Removes every overlay and closes the info window.
  GMap2.prototype.clearOverlays = function () {
    this.closeInfoWindow();
    var overlays = this._overlays;
    this._overlays = [];
    for (var i = 0; i < overlays.length; ++i)
      overlays[i]._remove();
  };
  GMap2.prototype.openInfoWindowHtml = function (latlng, html) {
    this._openInfoWindow(latlng, html, popupOffset(null));
  };
  GMap2.prototype.closeInfoWindow = function () { this._map.closePopup(); };
  GMap2.prototype.getInfoWindow = function () { return this._infoWindow; };
  GMap2.prototype._openInfoWindow = function (latlng, html, offset) {
    var popup = L.popup({ autoPan: false, offset: offset });
    popup.setLatLng(toLeaflet(latlng)).setContent(html);
    this._map.openPopup(popup);
  };
  GMap2.prototype._destroy = function () {
    this._map.remove();
    this._overlays = [];
  };

  // ---- functions ----

  function GBrowserIsCompatible() {
    return typeof L !== "undefined" && typeof L.map === "function";
  }

  // Takes down every map (for the page's unload).
  function GUnload() {
    var all = maps;
    maps = [];
    for (var i = 0; i < all.length; ++i)
      all[i]._destroy();
  }

  window.GEvent = GEvent;
  window.GLatLng = GLatLng;
  window.GSize = GSize;
  window.GPoint = GPoint;
  window.GIcon = GIcon;
  window.GMarker = GMarker;
  window.GLargeMapControl = GLargeMapControl;
  window.GMapTypeControl = GMapTypeControl;
  window.GMap2 = GMap2;
  window.GBrowserIsCompatible = GBrowserIsCompatible;
  window.GUnload = GUnload;
})();
