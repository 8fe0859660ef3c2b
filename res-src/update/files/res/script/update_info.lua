-- Shipped by the resource update: tells scripts which package is in place.
UPDATE_PACKAGE_VERSION = "1.0.2.1"
