"""Debian's headless Chromium under Debian's ChromeDriver, as the page's tests
and its benchmark use it: a fresh profile each time, nothing that reaches for
the network, and the page opened from disk as a user would open it."""

import shutil
import tempfile
import time
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
DESKTOP = (800, 600)
# How long a test waits for the state it checks. Generous: a machine busy with
# builds can stall the renderer for seconds, and a check that passes returns
# as soon as the state is there.
WAIT_SECONDS = 20


class Browser:
    def __init__(self, page, size=DESKTOP):
        self.page = Path(page).resolve()
        self.profile = tempfile.mkdtemp(prefix="tallyforge-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in (
            "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
            "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--hide-scrollbars",
            "--force-device-scale-factor=1", f"--user-data-dir={self.profile}",
            f"--window-size={size[0]},{size[1]}",
        ):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.size = size
        self.user_agent = self.driver.execute_script("return navigator.userAgent")

    def open(self, locale=None, dark=False, viewport=None, touch=None):
        """Opens the page afresh, optionally in another language, colour
        scheme or screen size, and waits until the form is interactive. A
        screen size is a phone's, with a touch screen, unless `touch` is
        False (a desktop window that narrow, or zoomed in that far)."""
        driver = self.driver
        driver.get("about:blank")
        # The browser's language as a user sets it: navigator.language and the
        # default of Intl both follow.
        driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": locale} if locale else {})
        driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {
            "userAgent": self.user_agent, "acceptLanguage": locale or "en-US"})
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
        touch = bool(viewport) if touch is None else touch
        if viewport:
            width, height = viewport
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        else:
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
        driver.get(self.page.as_uri())
        if not self.wait_for(lambda: driver.execute_script(
                "return document.documentElement.dataset.ready === 'true'")):
            raise RuntimeError("the page did not become interactive")

    @staticmethod
    def wait_for(read, done=bool, seconds=WAIT_SECONDS):
        """Reads until done(value) holds, for at most `seconds`, and returns
        the last value read, so that the caller's check reports what the
        page showed. The page answers input in its own time (a dialog opens
        from a promise, the accessibility tree follows a frame later), so a
        check after an action waits for its state rather than look at once."""
        deadline = time.monotonic() + seconds
        while True:
            value = read()
            if done(value) or time.monotonic() > deadline:
                return value
            time.sleep(0.01)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


class BrowserTest(unittest.TestCase):
    """A test class with one browser for all its tests, on the page its
    `page` names (set once the command line has been read)."""

    page = None

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(cls.page)
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
