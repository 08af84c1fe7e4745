#!/usr/bin/python3
"""Converts files through the LibreOffice that the test run keeps listening on a pipe.

Usage: libreoffice_convert.py PIPE WAIT_SECONDS FILTER FOLDER FILE...

FILTER is written as for soffice --convert-to ("xlsx", "xls:MS Excel 97",
"csv:Text - txt - csv (StarCalc):44,34,76"). Exits 0 when every file was converted, 2 when no
LibreOffice answered on the pipe within WAIT_SECONDS (it may still be starting), 1 on any other failure:
the caller then converts with a LibreOffice of its own.
"""
import os
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

DEFAULT_FILTERS = {
    "xlsx": "Calc MS Excel 2007 XML",
    "xls": "MS Excel 97",
    "ods": "calc8",
    "csv": "Text - txt - csv (StarCalc)",
}


def prop(name, value):
    item = PropertyValue()
    item.Name = name
    item.Value = value
    return item


def connect(pipe, wait_seconds):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + wait_seconds
    while True:
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except NoConnectException:
            if time.monotonic() >= deadline:
                return None
            time.sleep(0.25)


def main(pipe, wait_seconds, conversion, folder, files):
    extension, _, rest = conversion.partition(":")
    filter_name, _, options = rest.partition(":")
    store = [prop("FilterName", filter_name or DEFAULT_FILTERS.get(extension, "")), prop("Overwrite", True)]
    if options:
        store.append(prop("FilterOptions", options))
    remote = connect(pipe, float(wait_seconds))
    if remote is None:
        return 2
    desktop = remote.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", remote)
    for path in files:
        document = desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0, (prop("Hidden", True),))
        if document is None:
            return 1
        try:
            name = os.path.splitext(os.path.basename(path))[0] + "." + extension
            document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(os.path.join(folder, name))),
                                tuple(store))
        finally:
            document.close(True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]))
    except Exception as error:  # any failure of the bridge or the office: the caller falls back
        print(error, file=sys.stderr)
        sys.exit(1)
