#!/usr/bin/python3
"""The household pages in a real browser, as a phone (390 x 844) and a tablet (820 x 1180) show them:
Debian's chromium, headless, driven through chromium-driver by python3-selenium. The built saffin
serves a fresh data folder filled by its own import ("saffin serve --port 0"); each page is laid out
for the device's width, with no horizontal scrolling, text of at least 16 px and every link and button
at least 44 x 44 px on the phone; on the tablet the ingredients stand beside the steps. The home page
offers the recipes opened or added lately and no empty category value; the search finds a recipe by
an ingredient word; cook mode steps forward and back and keeps the screen on, by a wake lock where
the browser has one, else by playing the server's video from the tap on "Cook mode" until cook mode
is left; a tick survives a reload and a restart of the server; the measures chosen (as written,
metric, US) convert the amounts and oven temperatures and come back after a reload and on the next
recipe opened; the computed nutrition names the lines not counted; the home screen's manifest is valid
and its start opens the collection. Screenshots of every page, in English and German, light and
dark, go to the folder named third."""
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from portable_program import portable_program  # noqa: E402

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import Select, WebDriverWait

executable, source_dir, shots = sys.argv[1], sys.argv[2], sys.argv[3]
fixtures = os.path.join(source_dir, "tests", "core", "import", "fixtures")
failures = []
SIZES = {"phone": (390, 844), "tablet": (820, 1180)}


def painted_png(width, height):
    """A picture for a recipe: warm bands like a browned crust, as a PNG the import reads."""
    rows = b"".join(b"\0" + b"".join(bytes((200 + (y // 20) % 3 * 20, 120 + x * 100 // width, 40))
                                     for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def check(what, condition):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


class Serving:
    """saffin serve on a free port of 127.0.0.1, its address read from the first line it prints."""

    def __init__(self, program, env):
        self.process = subprocess.Popen([program, "serve", "--address", "127.0.0.1", "--port", "0"],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        first = self.process.stdout.readline().decode("utf-8").strip()
        if not first.startswith("Open: http://127.0.0.1:"):
            self.process.kill()
            raise SystemExit("unexpected first line: %r %r" % (first, self.process.stderr.read()))
        self.open_address = first[len("Open: "):]
        self.root = self.open_address.split("/?key=")[0]

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        code = self.process.wait(timeout=30)
        check("serve ends with 0 on SIGTERM", code == 0)


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--hide-scrollbars", "--force-device-scale-factor=1"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def as_device(driver, size, dark):
    width, height = SIZES[size]
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})


LAYOUT = """
const width = window.innerWidth;
const small = [];
for (const e of document.body.querySelectorAll('*')) {
  const style = getComputedStyle(e);
  if (style.display === 'none' || e.offsetParent === null && e.tagName !== 'BODY') continue;
  const ownText = Array.from(e.childNodes).some(n => n.nodeType === 3 && n.textContent.trim());
  if (ownText && parseFloat(style.fontSize) < 16) small.push(e.tagName + ':' + style.fontSize);
}
return {width: width, scroll: document.documentElement.scrollWidth, bodyFont: getComputedStyle(document.body).fontSize,
        small: small};
"""


TARGETS = """
const small = [];
for (const e of document.querySelectorAll('a, button, select, summary, ul.list label')) {
  if (getComputedStyle(e).display === 'none' || e.offsetParent === null) continue;
  const box = e.getBoundingClientRect();
  if (box.width < 43.99 || box.height < 43.99)
    small.push(e.tagName + ' "' + e.textContent.trim().slice(0, 30) + '" ' + Math.round(box.width) + 'x' + Math.round(box.height));
}
return small;
"""


def check_layout(driver, what, size):
    measured = driver.execute_script(LAYOUT)
    check("%s: laid out at the device's width (%s)" % (what, measured["width"]), measured["width"] == SIZES[size][0])
    check("%s: no horizontal scrolling (%s > %s)" % (what, measured["scroll"], measured["width"]),
          measured["scroll"] <= measured["width"])
    check("%s: body text at least 16 px (%s)" % (what, measured["bodyFont"]), float(measured["bodyFont"][:-2]) >= 16)
    check("%s: no text below 16 px %s" % (what, measured["small"]), not measured["small"])
    if size == "phone":
        small = driver.execute_script(TARGETS)
        check("%s: every link and button at least 44 x 44 px %s" % (what, small), not small)


SIDE_BY_SIDE = """
const a = document.querySelector(arguments[0]), b = document.querySelector(arguments[1]);
if (!a || !b) return false;
const left = a.getBoundingClientRect(), right = b.getBoundingClientRect();
return left.right <= right.left && Math.abs(left.top - right.top) < 40 && left.width > 150 && right.width > 150;
"""


def check_side_by_side(driver, what, size, first, second):
    beside = driver.execute_script(SIDE_BY_SIDE, first, second)
    if size == "tablet":
        check("%s: %s beside %s on the tablet" % (what, first, second), beside)
    else:
        check("%s: %s above %s on the phone" % (what, first, second), not beside)


def shoot(driver, name):
    os.makedirs(shots, exist_ok=True)
    driver.save_screenshot(os.path.join(shots, name + ".png"))


def walk_pages(driver, root, language, size, dark):
    """Every page at one size and colour scheme: layout checked, screenshot taken."""
    tag = "%s-%s-%s" % (language, size, "dark" if dark else "light")
    pages = [("home", "/"), ("search", "/?q=Bergk%C3%A4se"), ("category", "/category?d=1&v=3"),
             ("recipe", "/recipe?name=K%C3%A4sesp%C3%A4tzle"), ("cook", "/cook?name=K%C3%A4sesp%C3%A4tzle&step=2"),
             ("list", "/list"), ("plan", "/plan"), ("pie", "/recipe?name=Grandma%27s%20Apple%20Pie"),
             ("pancakes", "/recipe?name=Fluffy%20Pancakes"),
             ("parts", "/recipe?name=Sticky%20Char%20Siu%20Pork"),
             ("pie-metric", "/recipe?name=Grandma%27s%20Apple%20Pie&measures=metric"),
             ("pie-us", "/recipe?name=Grandma%27s%20Apple%20Pie&factor=2&measures=us"),
             ("cook-metric", "/cook?name=Grandma%27s%20Apple%20Pie&measures=metric&step=2"),
             ("spaetzle-us", "/recipe?name=K%C3%A4sesp%C3%A4tzle&measures=us"),
             ("parts-cook", "/cook?name=Sticky%20Char%20Siu%20Pork&step=3")]
    for name, path in pages:
        driver.get(root + path)
        check_layout(driver, "%s %s" % (tag, name), size)
        if name in ("recipe", "pie", "pancakes"):
            check_side_by_side(driver, "%s %s" % (tag, name), size, ".ingredients-part", ".steps-part")
        if name == "pancakes":
            width = driver.execute_script(
                "const p = document.querySelector('img.picture'); return p && p.complete && p.naturalWidth ? "
                "p.getBoundingClientRect().width : 0;")
            check("%s: the picture shows, larger on the tablet (%s px)" % (tag, width),
                  width >= (400 if size == "tablet" else 250))
        if name == "cook":
            check_side_by_side(driver, "%s %s" % (tag, name), size, ".cook-step", ".cook-ingredients")
        shoot(driver, "%s-%s" % (tag, name))
    # The page a device without the key gets.
    cookies = driver.get_cookies()
    driver.delete_all_cookies()
    driver.get(root + "/")
    check("%s: the locked page has no link" % tag, not driver.find_elements(By.CSS_SELECTOR, "a"))
    check_layout(driver, "%s locked" % tag, size)
    shoot(driver, "%s-locked" % tag)
    for cookie in cookies:
        driver.add_cookie(cookie)


def step_shown(driver):
    """Cook mode's "Step n of m", read in one go, as the page swaps its steps in at any moment."""
    return driver.execute_script("const count = document.querySelector('p.count'); "
                                 "return count ? count.textContent : '';")


def run_checks(driver, serving, language):
    driver.get(serving.open_address)
    check("the key leaves the address", "key=" not in driver.current_url)
    check("%s: the first page opens" % language, driver.find_elements(By.ID, "q"))

    # The search field finds the recipe by an ingredient word.
    field = driver.find_element(By.ID, "q")
    field.send_keys("Bergkäse")
    field.submit()
    WebDriverWait(driver, 10).until(expected_conditions.presence_of_element_located((By.LINK_TEXT, "Käsespätzle")))
    driver.find_element(By.LINK_TEXT, "Käsespätzle").click()
    WebDriverWait(driver, 10).until(lambda d: "/recipe" in d.current_url)
    check("%s: the recipe opens from the search" % language, "Käsespätzle" in driver.find_element(By.TAG_NAME, "h1").text)

    # Cook mode: forward and back, each step fetched into the page.
    driver.find_element(By.CSS_SELECTOR, "a.button.wide").click()
    at_step = lambda number: WebDriverWait(driver, 10).until(lambda d: step_shown(d).split()[1:2] == [number])
    step = lambda: step_shown(driver)
    at_step("1")
    first = step()
    check("%s: cook mode starts at step 1 (%s)" % (language, first), first.split()[1] == "1")
    driver.find_element(By.ID, "next").click()
    at_step("2")
    check("%s: next goes to step 2 (%s)" % (language, step()), step().split()[1] == "2")
    driver.find_element(By.ID, "previous").click()
    at_step("1")
    check("%s: previous goes back to step 1" % language, step() == first)


def parts_as_parts(driver, root):
    """An imported recipe: the description is no step, the servings are offered, cook mode turns only steps."""
    driver.get(root + "/recipe?name=Sticky%20Char%20Siu%20Pork")
    steps = driver.find_elements(By.CSS_SELECTOR, "ol.steps li")
    check("six steps, the first the page's first (%s)" % [s.text for s in steps[:1]],
          len(steps) == 6 and steps[0].text.startswith("Mix the hoisin"))
    check("the servings start at the recipe's own",
          driver.find_element(By.CSS_SELECTOR, "#factor option:checked").text.startswith("3"))
    driver.find_element(By.CSS_SELECTOR, "a.button.wide").click()
    # The click returns before cook mode's page has come on a busy machine.
    WebDriverWait(driver, 10).until(expected_conditions.presence_of_element_located((By.CSS_SELECTOR, "p.count")))
    check("cook mode counts the steps only (%s)" % driver.find_element(By.CSS_SELECTOR, "p.count").text,
          driver.find_element(By.CSS_SELECTOR, "p.count").text.endswith("6"))


def ingredient_texts(driver):
    return [li.text for li in driver.find_elements(By.CSS_SELECTOR, ".ingredients-part li")]


def measures_kept(driver, root):
    """The measures box: choosing converts at once, and the choice stays on this device."""
    pie = root + "/recipe?name=Grandma%27s%20Apple%20Pie"
    driver.get(pie)
    check("the pie is written in cups %s" % ingredient_texts(driver), "2 1/4 cups Flour" in ingredient_texts(driver))
    nutrition = driver.find_elements(By.CSS_SELECTOR, "p.facts .computed")
    check("the nutrition computed per serving shows %s" % [n.text for n in nutrition],
          nutrition and "kcal per serving" in nutrition[0].text and "computed from" in nutrition[0].text)
    Select(driver.find_element(By.ID, "measures")).select_by_value("metric")
    WebDriverWait(driver, 10).until(lambda d: "measures=metric" in d.current_url)
    lines = ingredient_texts(driver)
    check("metric: the flour in grams %s" % lines, any(line.endswith("g Flour") for line in lines))
    steps = " ".join(li.text for li in driver.find_elements(By.CSS_SELECTOR, "ol.steps li"))
    check("metric: the oven in °C (%s)" % steps, "220 °C" in steps)
    driver.refresh()
    check("metric stays after a reload",
          driver.find_element(By.CSS_SELECTOR, "#measures option:checked").get_attribute("value") == "metric")
    amounts = Select(driver.find_element(By.ID, "factor"))
    amounts.select_by_index(len(amounts.options) - 1)
    WebDriverWait(driver, 10).until(lambda d: "factor=" in d.current_url)
    check("scaling keeps the measures (%s)" % driver.current_url, "measures=metric" in driver.current_url)
    driver.get(root + "/recipe?name=K%C3%A4sesp%C3%A4tzle")
    WebDriverWait(driver, 10).until(lambda d: "measures=metric" in d.current_url)
    check("the next recipe opened comes in metric",
          driver.find_element(By.CSS_SELECTOR, "#measures option:checked").get_attribute("value") == "metric")
    driver.get(pie)
    WebDriverWait(driver, 10).until(lambda d: "measures=metric" in d.current_url)
    driver.find_element(By.CSS_SELECTOR, "a.button.wide[href^='/cook']").click()
    WebDriverWait(driver, 10).until(lambda d: d.find_elements(By.ID, "cook"))
    cook_lines = [li.text for li in driver.find_elements(By.CSS_SELECTOR, ".cook-ingredients li")]
    check("cook mode lists the metric amounts %s" % cook_lines, any(line.endswith("g Flour") for line in cook_lines))
    driver.get(pie + "&measures=us")
    Select(driver.find_element(By.ID, "measures")).select_by_value("as-written")
    WebDriverWait(driver, 10).until(lambda d: "measures=as-written" in d.current_url)
    driver.get(pie)
    check("as written again after choosing it", "measures=" not in driver.current_url)


def check_home(driver, serving, language):
    """The home page leads with the recipes opened lately, the favourites, then only the category
    values that hold recipes, each with its count."""
    driver.get(serving.root + "/recipe?name=Fluffy%20Pancakes")
    driver.get(serving.root + "/")
    recent = [a.text for a in driver.find_elements(By.XPATH, "//main/h2[1]/following-sibling::ul[1]//a")]
    check("%s: the home page starts with the recipe opened last %s" % (language, recent),
          recent[:1] == ["Fluffy Pancakes"] and "Käsespätzle" in recent)
    headings = [h.text for h in driver.find_elements(By.CSS_SELECTOR, "main h2")]
    check("%s: recent recipes, favourites, then categories %s" % (language, headings), len(headings) == 3)
    favourites = driver.find_elements(By.XPATH, "//main/h2[2]/following-sibling::ul[1]//a")
    check("%s: the favourite is offered" % language, [a.text for a in favourites] == ["Käsespätzle"])
    values = [(a.get_attribute("href"), a.find_element(By.CSS_SELECTOR, ".tally").get_attribute("textContent"))
              for a in driver.find_elements(By.CSS_SELECTOR, "details a")]
    check("%s: the home page offers categories" % language, values)
    for href, count in values:
        driver.get(href)
        listed = len(driver.find_elements(By.CSS_SELECTOR, "main ul.names a"))
        check("%s: %s lists as many recipes as its count says (%s, %s)" % (language, href, listed, count),
              listed == int(count) > 0)


CATCH_LOCKS = """
window.heldLocks = [];
if ('wakeLock' in navigator) {
  const request = WakeLock.prototype.request;
  WakeLock.prototype.request = function (type) {
    return request.call(this, type).then((lock) => { window.heldLocks.push(lock); return lock; });
  };
}
"""
NO_WAKE_LOCK = "delete Navigator.prototype.wakeLock;"
NO_VIDEO = "HTMLMediaElement.prototype.play = function () { return Promise.reject(new DOMException('no', 'NotAllowedError')); };"
AWAKE = """
const video = document.querySelector('video.awake'), note = document.getElementById('awake-note');
return {video: !!video, playing: !!video && !video.paused && video.readyState >= 2 && video.currentTime > 0,
        locks: (window.heldLocks || []).filter((lock) => !lock.released).length,
        note: !!note && getComputedStyle(note).display !== 'none', samePage: window.samePage === 1,
        path: location.pathname};
"""


# What each way of keeping the screen on looks like while cook mode is on.
KEPT = {
    "playing": lambda state: state["playing"] and not state["locks"] and not state["note"],
    "locks": lambda state: state["locks"] == 1 and not state["video"] and not state["note"],
    "note": lambda state: state["note"] and not state["playing"] and not state["locks"],
}


def check_screen_kept(driver, serving, before_scripts, expect):
    """Cook mode from the tap on its button to leaving it, with scripts run before the page's own."""
    added = [driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})["identifier"]
             for source in before_scripts]
    awake = lambda: driver.execute_script(AWAKE)
    kept = lambda state: state["path"] == "/cook" and state["samePage"] and KEPT[expect](state)

    def wait(condition):
        try:
            WebDriverWait(driver, 10).until(lambda d: condition(awake()))
        except Exception:
            pass
        return awake()
    try:
        driver.get(serving.root + "/recipe?name=K%C3%A4sesp%C3%A4tzle")
        driver.execute_script("window.samePage = 1;")
        driver.find_element(By.CSS_SELECTOR, "a.button.wide[href^='/cook']").click()
        state = wait(kept)
        check("%s: the tap on cook mode keeps the screen on %s" % (expect, state), kept(state))
        shoot(driver, "en-phone-light-cook-%s" % expect)
        driver.execute_script("window.awakeVideo = document.querySelector('video.awake');")
        driver.find_element(By.ID, "next").click()
        state = wait(lambda state: kept(state) and step_shown(driver).split()[1:2] == ["2"])
        check("%s: the next step keeps it on %s" % (expect, state), kept(state))
        driver.find_element(By.CSS_SELECTOR, "#cook .crumb a").click()
        state = wait(lambda state: state["path"] == "/recipe")
        stopped = driver.execute_script("const v = window.awakeVideo; return !v || (v.paused && !v.isConnected);")
        check("%s: leaving cook mode lets the screen go %s" % (expect, state),
              state["path"] == "/recipe" and state["samePage"] and not state["video"] and not state["locks"] and
              stopped and driver.find_elements(By.CSS_SELECTOR, ".steps-part"))
        driver.back()
        state = wait(kept)
        check("%s: going back into cook mode keeps it on again %s" % (expect, state), kept(state))
    finally:
        for identifier in added:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})


def check_manifest(driver, serving):
    driver.get(serving.root + "/")
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    check("the manifest is found and parses without error %s" % manifest.get("errors"),
          manifest.get("url", "").endswith("/manifest.webmanifest") and not manifest.get("errors"))
    data = json.loads(manifest.get("data") or "{}")
    sizes = sorted(icon.get("sizes") for icon in data.get("icons", []))
    check("the manifest names the collection, its icons and a full-screen start %s" % data,
          data.get("name") and data.get("display") == "standalone" and data.get("start_url") == "/" and
          sizes == ["192x192", "512x512"])
    try:
        problems = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors")
        check("the pages can be put on a home screen %s" % problems, not problems)
    except Exception as error:  # an older browser without the question
        print("installability not asked:", error)
    for icon in data.get("icons", []):
        loaded = driver.execute_async_script("""
const done = arguments[arguments.length - 1], image = new Image();
image.onload = () => done(image.naturalWidth + 'x' + image.naturalHeight); image.onerror = () => done('');
image.src = arguments[0];""", icon["src"])
        check("the icon %s is served at its size (%s)" % (icon["src"], loaded), loaded == icon["sizes"])
    driver.get(serving.root + data.get("start_url", "/nowhere"))
    check("the home screen's start opens the collection with the key cookie",
          driver.find_elements(By.ID, "q") and driver.find_elements(By.TAG_NAME, "nav"))


def tick_survives(driver, program, env, serving):
    driver.get(serving.root + "/recipe?name=K%C3%A4sesp%C3%A4tzle")
    driver.find_element(By.CSS_SELECTOR, "form[action='/list/add'] button").click()
    try:
        WebDriverWait(driver, 10).until(expected_conditions.presence_of_element_located((By.CSS_SELECTOR, "p.note")))
    except Exception:
        check("added to the list (%s)" % driver.current_url, False)
    driver.get(serving.root + "/list")
    boxes = driver.find_elements(By.CSS_SELECTOR, "input.tick")
    check("the list shows the ingredients", len(boxes) >= 3)
    boxes[2].click()
    WebDriverWait(driver, 10).until(lambda d: not d.find_elements(By.CSS_SELECTOR, "input.tick")[2].get_attribute("disabled"))
    driver.refresh()
    check("a tick survives a reload", driver.find_elements(By.CSS_SELECTOR, "input.tick")[2].is_selected())
    serving.stop()
    again = Serving(program, env)
    driver.get(again.open_address)
    driver.get(again.root + "/list")
    boxes = driver.find_elements(By.CSS_SELECTOR, "input.tick")
    check("a tick survives a restart", len(boxes) > 2 and boxes[2].is_selected())
    check("only that tick", sum(1 for b in boxes if b.is_selected()) == 1)
    return again


with tempfile.TemporaryDirectory() as data:
    program, env = portable_program(executable, source_dir, data)
    # The pancakes come with a picture of the same name beside them.
    pictured = os.path.join(data, "pictured")
    os.makedirs(pictured)
    shutil.copy(os.path.join(fixtures, "pancakes.cook"), pictured)
    with open(os.path.join(pictured, "pancakes.png"), "wb") as picture:
        picture.write(painted_png(400, 300))
    imported = subprocess.run([program, "import", os.path.join(fixtures, "mmmmm.mmf"),
                               os.path.join(pictured, "pancakes.cook"), os.path.join(fixtures, "card-with-notes.html")],
                              capture_output=True, env=env, timeout=120)
    check("the collection is imported", imported.returncode == 0)
    today = (time.time() // 86400) + 25569  # days since 30 December 1899
    with open(os.path.join(data, "Cal.dat"), "wb") as calendar:
        calendar.write(("%d\r\nKäsespätzle\r\n\r\n%d\r\nFluffy Pancakes\r\n\r\n" % (today, today + 7)).encode("utf-8"))
    with open(os.path.join(data, "Mlist.dat"), "wb") as favourites:
        favourites.write("Käsespätzle\r\n".encode("utf-8"))

    driver = browser()
    try:
        serving = Serving(program, env)
        as_device(driver, "phone", False)
        run_checks(driver, serving, "English")
        parts_as_parts(driver, serving.root)
        measures_kept(driver, serving.root)
        check_home(driver, serving, "English")
        check_screen_kept(driver, serving, [NO_WAKE_LOCK], "playing")
        check_screen_kept(driver, serving, [CATCH_LOCKS], "locks")
        check_screen_kept(driver, serving, [NO_WAKE_LOCK, NO_VIDEO], "note")
        check_manifest(driver, serving)
        serving = tick_survives(driver, program, env, serving)
        for size in SIZES:
            for dark in (False, True):
                as_device(driver, size, dark)
                walk_pages(driver, serving.root, "en", size, dark)
        serving.stop()

        with open(os.path.join(data, "Lang.ini"), "wb") as settings:
            settings.write(b"German\r\n")
        serving = Serving(program, env)
        driver.get(serving.open_address)
        as_device(driver, "tablet", False)
        run_checks(driver, serving, "German")
        check("the pages speak German", driver.find_element(By.TAG_NAME, "html").get_attribute("lang") == "de")
        for size in SIZES:
            for dark in (False, True):
                as_device(driver, size, dark)
                walk_pages(driver, serving.root, "de", size, dark)
        serving.stop()
    finally:
        driver.quit()

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("all browser checks passed; screenshots in", shots)
