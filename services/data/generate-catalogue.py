#!/usr/bin/env python3
"""Writes the sample catalogue below services/data/catalogue/ (run by hand, output committed).

Everything here is invented for the local services. Addresses of the services themselves are
written as "${SERVICES}", which the services replace with their own base URL when they answer.
The schedules of the live streams (for now and next) go to services/data/schedules.json.
"""
import json
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "catalogue")
S = "${SERVICES}"

CHANNELS = [
    # id, title, live house number, live title
    ("tovix1", "Tovix One", "LIVETOVIX1", "Tovix One live"),
    ("tovix2", "Tovix Two", "LIVETOVIX2", "Tovix Two live"),
    ("velk4kids", "Tovix Kids", "LIVEKIDS", "Tovix Kids live"),
    ("news", "Tovix News", "LIVENEWS", "Tovix News live"),
    # The older children's channel: a child whose channel filter holds it alone lands on its page.
    ("velk3", "Zinnet", "LIVEZINNET", "Zinnet live"),
]
CHANNEL_TITLE = {c[0]: c[1] for c in CHANNELS}

CATEGORIES = [
    ("drama", "Drama"),
    ("comedy", "Comedy"),
    ("documentary", "Documentary"),
    ("news", "News"),
    ("arts", "Arts & Culture"),
    ("lifestyle", "Lifestyle"),
]
CATEGORY_TITLE = dict(CATEGORIES)

# id, slug, title, category, channel, episodes per series, extras, synopsis, classification,
# advice, audio description ("all", "partial" or None), expiring soon
SHOWS = [
    (1001, "harbour-lights", "Harbour Lights", "drama", "tovix1", [5, 3], 2,
     "A fishing town keeps its secrets.", "M", "Mature themes", "all", False),
    (1002, "river-town", "River Town", "drama", "tovix2", [5], 0,
     "A small town on a wide river, and the people who never left.", "PG", None, None, False),
    (1003, "midnight-kitchen", "Midnight Kitchen", "lifestyle", "tovix2", [5], 0,
     "Late-night cooking with whatever is left in the fridge.", "G", None, "partial", False),
    (1004, "big-night", "Big Night", "comedy", "tovix1", [5, 3], 1,
     "Stand-up comedians, one stage, one very long night.", "M", "Coarse language", None, False),
    (1005, "the-long-field", "The Long Field", "documentary", "tovix1", [5], 0,
     "A year on a farm at the edge of the plains.", "PG", None, None, True),
    (1006, "small-wonders", "Small Wonders", "documentary", "velk4kids", [5, 3], 0,
     "Tiny creatures up close, for curious minds.", "G", None, "all", False),
    (1007, "quiz-o-clock", "Quiz O'Clock", "comedy", "velk4kids", [5], 0,
     "The quiz where the clock always wins.", "G", None, None, False),
    (1008, "night-desk", "Night Desk", "news", "news", [5], 0,
     "The day's stories, explained after dark.", "PG", "News footage", None, False),
    (1009, "paper-boats", "Paper Boats", "arts", "velk4kids", [5], 0,
     "Make, fold and sail: crafts for small hands.", "G", None, None, False),
    (1010, "the-gallery-hour", "The Gallery Hour", "arts", "tovix2", [5], 1,
     "One painting, one hour, one conversation.", "PG", None, None, False),
    (1011, "second-helpings", "Second Helpings", "lifestyle", "tovix2", [5], 0,
     "Leftovers, rescued and reinvented.", "G", None, None, True),
    (1012, "fault-lines", "Fault Lines", "documentary", "tovix1", [5, 3], 0,
     "The ground beneath our cities, and what moves it.", "M", "Some scenes may distress", "partial", False),
    (1013, "zigzag-studio", "Zigzag Studio", "arts", "velk3", [5], 0,
     "Comics, films and music, made from scratch by older kids.", "G", None, None, False),
]
SHOW_BY_SLUG = {s[1]: s for s in SHOWS}

ALERT_ID = "7"
# The one video whose captions are the legacy XML file the caption server keeps by its name.
LEGACY_XML_CAPTIONS = "ZW1002A001S00"
DURATION = 1740
# Seconds before the end of an episode from which the next one is offered.
NEXT_EPISODE_LEAD = 25


def image(name, w, h):
    return f"{S}/images/{name}?width={w}&height={h}"


def hn(show_id, series, episode):
    # Series 1 is "A", series 2 "B": ZW1003A001S00 is the first episode of series 1.
    return f"ZW{show_id}{chr(ord('A') + series - 1)}{episode:03d}S00"


def extra_hn(show_id, n):
    return f"ZW{show_id}X{n:03d}S00"


def links(**named):
    return {k: v for k, v in named.items() if v is not None}


def playlist(house_number, captions, live=False):
    item = {
        "type": "livestream" if live else "program",
        "title": "Live" if live else "Programme",
        "streams": {
            "hls": {
                "sd": f"{S}/hls/{house_number}/master.m3u8",
                "sd-low": f"{S}/hls/{house_number}/low.m3u8",
                "720": f"{S}/hls/{house_number}/high.m3u8",
            }
        },
    }
    if captions and house_number == LEGACY_XML_CAPTIONS:
        item["captions"] = {"src-vtt": f"{S}/vod/_definst_/{house_number}.xml"}
    elif captions:
        item["captions"] = {"src-vtt": f"{S}/captions/{house_number}.vtt"}
    return [item]


def episode(show, series, n, full):
    sid, slug, title, _, channel, counts, _, synopsis, cls, advice, ad, expiring = show
    h = hn(sid, series, n)
    captions = sid % 3 != 1 or series == 1  # most have captions; a few episodes do not
    v = {
        "_entity": "video",
        "id": h,
        "houseNumber": h,
        "type": "episode",
        "title": f"{title}, Episode {n}" if series == 1 else f"{title}, Series {series} Episode {n}",
        "showTitle": title,
        "seriesTitle": f"Series {series}",
        "displayTitle": title,
        "displaySubtitle": f"Series {series} Episode {n}",
        "shortSynopsis": f"{synopsis} Part {n}.",
        "duration": DURATION,
        "displayDuration": "29m",
        "displayDurationAccessible": "29 minutes",
        "pubDate": f"2026-{8 + series:02d}-{n:02d} 19:30:00",
        "channel": channel,
        "channelTitle": CHANNEL_TITLE[channel],
        "classification": cls,
        "captions": captions,
        "audioDescriptionsEnabled": ad == "all" or (ad == "partial" and n % 2 == 1),
        "playable": True,
        "thumbnail": image(h, 640, 360),
        "_links": links(
            self={"href": f"/video/{h}"},
            deeplink={"href": f"/show/{slug}/video/{h}"},
            show={"href": f"/show/{slug}", "id": sid},
            series={"id": str(series), "href": f"/series/{slug}/{series}"},
            nextEpisode={"href": f"/video/{hn(sid, series, n + 1)}", "title": f"Episode {n + 1}",
                         "seriesTitle": f"Series {series}"} if n < counts[series - 1] else None,
        ),
    }
    if n < counts[series - 1]:
        # Autoplay offers the next episode from here (a series' last episode has none).
        v["nextVideoCuepoint"] = DURATION - NEXT_EPISODE_LEAD
    if advice:
        v["classificationAdvice"] = advice
    if expiring:
        v["expireDate"] = f"2027-01-{10 + n:02d} 23:59:00"
        v["availability"] = f"Available until {10 + n} January"
    else:
        v["expireDate"] = "2030-12-31 23:59:00"
    # The synopsis a row's "more details" opens, in the series lists too.
    v["description"] = f"{synopsis} In episode {n} of series {series}, nothing is quite as it seems."
    if full:
        v["thumbnails"] = {"episodePortrait": image(h + "-portrait", 360, 540)}
        v["participants"] = [{"title": "Host" if show[3] in ("lifestyle", "news") else "Cast",
                              "list": "Ana Pereira, Tom Hale"}]
        v["_embedded"] = {"playlist": playlist(h, captions)}
    return v


def extra(show, n, full):
    sid, slug, title = show[0], show[1], show[2]
    h = extra_hn(sid, n)
    trailer = n == 1
    v = {
        "_entity": "video",
        "id": h,
        "houseNumber": h,
        "type": "trailer" if trailer else "promo",
        "title": "Trailer" if trailer else "Behind the scenes",
        "showTitle": title,
        "displayTitle": title,
        "displaySubtitle": "Trailer" if trailer else "Behind the scenes",
        "duration": 90 if trailer else 420,
        "displayDuration": "1m" if trailer else "7m",
        "channel": show[4],
        "channelTitle": CHANNEL_TITLE[show[4]],
        "classification": show[8],
        "captions": True,
        "playable": True,
        "thumbnail": image(h, 640, 360),
        "_links": links(self={"href": f"/video/{h}"}, deeplink={"href": f"/show/{slug}/video/{h}"},
                        show={"href": f"/show/{slug}", "id": sid}),
    }
    if full:
        v["_embedded"] = {"playlist": playlist(h, True)}
    return v


def live(channel, full):
    cid, ctitle, h, ltitle = channel
    v = {
        "_entity": "video",
        "id": h,
        "houseNumber": h,
        "type": "livestream",
        "title": ltitle,
        "displayTitle": ctitle,
        "channel": cid,
        "channelTitle": ctitle,
        "captions": True,
        "playable": True,
        "status": {"title": "Live", "theme": "live"},
        "thumbnail": image(h, 640, 360),
        "_links": links(self={"href": f"/video/{h}"}, deeplink={"href": f"/video/{h}"}),
    }
    if full:
        v["_embedded"] = {"playlist": playlist(h, True, live=True)}
    return v


def series_record(show, series, full):
    sid, slug, title = show[0], show[1], show[2]
    count = show[5][series - 1]
    first = hn(sid, series, 1)
    s = {
        "id": str(series),
        "title": f"Series {series}",
        "showTitle": title,
        "displayTitle": f"{title}: Series {series}",
        "displaySubtitle": f"Series {series}",
        "episodeCount": count,
        "channel": show[4],
        "channelTitle": CHANNEL_TITLE[show[4]],
        "thumbnail": image(f"{slug}-s{series}", 640, 360),
        "_links": links(
            self={"href": f"/series/{slug}/{series}"},
            deeplink={"href": f"/show/{slug}/series/{series}"},
            show={"href": f"/show/{slug}", "id": sid},
            highlightVideo={"id": first, "href": f"/video/{first}", "playTitle": f"Play S{series} E1"}
            if full else None,
        ),
    }
    if full:
        s["_embedded"] = {"videoEpisodes": [episode(show, series, n, False) for n in range(1, count + 1)]}
    return s


def show_item(show):
    """A show as an entry of a rail, a list or the index."""
    sid, slug, title = show[0], show[1], show[2]
    item = {
        "_entity": "show",
        "id": sid,
        "slug": slug,
        "type": "series",
        "title": title,
        "shortSynopsis": show[7],
        "channel": show[4],
        "channelTitle": CHANNEL_TITLE[show[4]],
        "classification": show[8],
        "captions": True,
        "episodeCount": sum(show[5]),
        "updated": "2026-11-02 18:30:00",
        "thumbnail": image(slug, 640, 360),
        "thumbnails": {"portrait": image(slug + "-portrait", 360, 540)},
        "_links": links(self={"href": f"/show/{slug}"}, deeplink={"href": f"tovix://show/{slug}"}),
    }
    if show[10]:
        item["audioDescriptionsEnabled"] = True
        item["audioDescriptionsInfo"] = show[10]
    return item


def show_record(show):
    sid, slug, title, category, channel, counts, extras, synopsis, cls, advice, ad, _ = show
    latest = len(counts)
    first = hn(sid, latest, 1)
    s = show_item(show)
    s.update({
        "displayTitle": title,
        "description": f"{synopsis} {len(counts)} series from {CHANNEL_TITLE[channel]}.",
        "theme": "light" if category == "drama" else "default",
        "thumbnails": {
            "portrait": image(slug + "-portrait", 360, 540),
            "character1": image(slug + "-character", 300, 300),
        },
        "tags": [category, channel],
        "participants": [{"title": "Cast", "list": "Ana Pereira, Tom Hale"}],
        "broadcastInfo": f"Sundays at 7.30pm on {CHANNEL_TITLE[channel]}",
    })
    if latest == 2 and sid % 2 == 1:
        s["status"] = {"title": "New series", "theme": "default"}
    show_links = links(
        self={"href": f"/show/{slug}"},
        deeplink={"href": f"tovix://show/{slug}"},
        categories=[{"href": f"/category/{category}", "title": CATEGORY_TITLE[category]}],
        alert={"id": ALERT_ID} if slug == "harbour-lights" else None,
        highlightVideo={"id": first, "href": f"/video/{first}", "playTitle": f"Play S{latest} E1"},
        trailer={"id": extra_hn(sid, 1), "href": f"/video/{extra_hn(sid, 1)}"} if extras else None,
    )
    s["_links"] = show_links
    embedded = {
        "highlightVideo": episode(show, latest, 1, False),
        "selectedSeries": series_record(show, latest, True),
        "seriesList": [series_record(show, n, False) for n in range(1, latest + 1)],
    }
    if extras:
        embedded["videoExtras"] = [extra(show, n, False) for n in range(1, extras + 1)]
    s["_embedded"] = embedded
    return s


def rail(cid, title, items, ctype="standard"):
    return {
        "id": cid,
        "title": title,
        "type": ctype,
        "items": items,
        "collectionLink": {"href": f"/collection/{cid}", "title": "See all"},
        "_links": {"self": {"href": f"/collection/{cid}"}},
    }


COLLECTIONS = {}


def keep(collection):
    COLLECTIONS[collection["id"]] = collection
    return collection


def page(pid, title, href, featured, collections, alert=None, logo=None):
    p = {
        "id": pid,
        "title": title,
        "featuredImage": image(pid + "-featured", 1280, 720),
        "theme": "default",
        "_embedded": {"featuredCollection": keep(featured), "collections": [keep(c) for c in collections]},
        "_links": links(self={"href": href}, alert={"id": alert} if alert else None),
    }
    if logo:
        p["logoUrl"] = logo
    return p


def ep(slug, n=5, series=1):
    return episode(SHOW_BY_SLUG[slug], series, n, False)


def sh(slug):
    return show_item(SHOW_BY_SLUG[slug])


def home():
    featured = rail(100, "Featured", [sh("harbour-lights"), sh("big-night"), ep("midnight-kitchen", 1),
                                      live(CHANNELS[0], False)], "featured")
    rows = [
        # Eight or more: the rail may be cut short, so it ends on a "View All" card to its page.
        (200, "New this week", ["harbour-lights", "river-town", ("midnight-kitchen", 2), "big-night",
                                "the-long-field", ("small-wonders", 5), "fault-lines", ("night-desk", 3)]),
        (201, "Popular", ["river-town", "midnight-kitchen", ("big-night", 2), "the-long-field", "small-wonders",
                          ("quiz-o-clock", 5), "the-gallery-hour", "paper-boats", ("fault-lines", 3)]),
        (202, "Drama", ["harbour-lights", "river-town", ("harbour-lights", 2), "fault-lines", "big-night",
                        ("river-town", 5)]),
        (203, "Comedy", ["big-night", "quiz-o-clock", ("big-night", 3), "second-helpings", "the-gallery-hour",
                         ("quiz-o-clock", 2)]),
        (204, "Documentaries", ["the-long-field", "small-wonders", ("fault-lines", 2), "fault-lines",
                                "night-desk", ("the-long-field", 2)]),
        (419, "For the kids", ["small-wonders", "quiz-o-clock", ("paper-boats", 2), "paper-boats",
                               ("quiz-o-clock", 3), ("small-wonders", 3)]),
        (206, "Just added", ["quiz-o-clock", "night-desk", ("harbour-lights", 5), "the-gallery-hour",
                             "midnight-kitchen", ("night-desk", 5)]),
        (207, "Last chance", ["the-long-field", "second-helpings", ("the-long-field", 3), "midnight-kitchen",
                              "big-night", ("second-helpings", 5)]),
    ]
    collections = [rail(cid, title, [ep(*i) if isinstance(i, tuple) else sh(i) for i in items])
                   for cid, title, items in rows]
    return page("home", "Home", "/home", featured, collections, alert=ALERT_ID,
                logo=image("logo", 192, 64))


def archive():
    # A collection on no page, reached by its link: its own link has a title and no address.
    c = rail(900, "From the archive", [sh("fault-lines"), sh("night-desk"), ep("the-gallery-hour", 1)])
    c["collectionLink"] = {"title": "Coming soon"}
    return c


def channel_page(index, channel):
    cid, ctitle, h, _ = channel
    shows = [s for s in SHOWS if s[4] == cid]
    base = 300 + 10 * index
    featured = rail(base, f"On {ctitle}", [live(channel, False)] + [show_item(s) for s in shows[:2]], "featured")
    rails = [rail(base + 1, f"Shows on {ctitle}", [show_item(s) for s in shows]),
             rail(base + 2, "Latest episodes", [episode(s, 1, 1, False) for s in shows]),
             rail(base + 3, "Live now", [live(channel, False)], "livestream")]
    return page(cid, ctitle, f"/channel/{cid}", featured, rails, logo=image(f"channel-{cid}.png", 96, 48))


def category_page(index, category):
    cat, ctitle = category
    shows = [s for s in SHOWS if s[3] == cat]
    base = 400 + 10 * index
    featured = rail(base, f"Featured {ctitle}", [show_item(s) for s in shows[:2]], "featured")
    rails = [rail(base + 1, f"{ctitle} shows", [show_item(s) for s in shows]),
             rail(base + 2, f"Latest in {ctitle}", [episode(s, 1, 2, False) for s in shows])]
    if index == 0:
        # The first category's latest episodes are a collection page of their own: eight episodes,
        # a banner and the product alert.
        latest = rails[1]
        latest["items"] = [episode(s, 1, n, False) for s in shows for n in range(2, 6)][:8]
        latest["banner"] = {"large": image(f"banner-{cat}-large", 1280, 320),
                            "small": image(f"banner-{cat}-small", 640, 320),
                            "altText": f"New {ctitle} every week",
                            "link": f"/category/{cat}"}
        latest["_links"]["alert"] = {"id": ALERT_ID}
    return page(cat, ctitle, f"/category/{cat}", featured, rails)


def navigation_item(id_, title, path, logo=None):
    item = {"id": id_, "title": title, "accessibilityText": title, "path": path,
            "_links": {"self": {"href": path}}}
    if logo:
        item["logoUrl"] = logo
        item["images"] = [{"id": f"{id_}-logo", "url": logo, "type": "logo", "aspectRatio": "2:1",
                           "width": 96, "height": 48, "altText": title}]
    return item


def channel_nav():
    return [navigation_item(c[0], c[1], f"/channel/{c[0]}", image(f"channel-{c[0]}.png", 96, 48))
            for c in CHANNELS]


def category_nav():
    return [navigation_item(c[0], c[1], f"/category/{c[0]}") for c in CATEGORIES]


def menu():
    # The menu's cells read the image named "logoUrl"; the search screen's browse page the one named "logo".
    channels = [{"id": c[0], "title": c[1], "path": f"/channel/{c[0]}",
                 "logoUrl": image(f"channel-{c[0]}.png", 96, 48),
                 "images": [{"name": name, "url": image(f"channel-{c[0]}.png", 96, 48), "accessibilityText": c[1]}
                            for name in ("logoUrl", "logo")]} for c in CHANNELS]
    # The app leaves this entry out of its menu.
    channels.append({"id": "parental-filter", "title": "Parental filter"})
    categories = [{"id": c[0], "title": c[1], "path": f"/category/{c[0]}"} for c in CATEGORIES]
    return {"items": [
        {"id": "home", "title": "Home", "path": "/home",
         "images": [{"name": "icon", "url": image("menu-home", 48, 48), "accessibilityText": "Home"}]},
        {"id": "channels", "title": "Channels", "items": channels},
        {"id": "categories", "title": "Categories", "items": categories},
        {"id": "az", "title": "A–Z", "path": "/shows"},
        # Not an action of the app's own: the app asks the remap endpoint what it stands for.
        {"id": "watchlist", "title": "Watchlist", "path": "/watchlist", "accessibilityText": "Your watchlist"},
        {"id": "more", "title": "More", "items": [
            {"id": "more-velk", "title": "More Velk apps", "path": "/more-velk"},
            {"id": "social", "title": "Follow us", "items": [
                {"id": "facebook", "title": "Facebook", "accessibilityText": "Tovix on Facebook",
                 "path": "https://www.facebook.example/tovix"},
                {"id": "instagram", "title": "Instagram", "accessibilityText": "Tovix on Instagram",
                 "path": "https://www.instagram.example/tovix"}]}]},
        {"id": "settings", "title": "Settings", "path": "/settings"},
    ]}


def index(filter_fn):
    groups = {}
    for s in sorted(SHOWS, key=lambda s: s[2].lower().removeprefix("the ")):
        if filter_fn(s):
            letter = s[2].removeprefix("The ")[0].upper()
            groups.setdefault(letter, []).append(show_item(s))
    return {"items": [{"name": k, "items": v} for k, v in groups.items()],
            "_links": {"alert": {"id": ALERT_ID}}}


def related(show):
    others = [s for s in SHOWS if s[0] != show[0] and (s[3] == show[3] or s[4] == show[4])]
    return {"items": [show_item(s) for s in others[:6]]}


def schedule(channel):
    """A day of programme slots for a live stream, repeated every day (now and next)."""
    cid = channel[0]
    own = [s for s in SHOWS if s[4] == cid] or SHOWS[:3]
    slots = []
    for i in range(8):
        s = own[i % len(own)]
        slots.append({"showId": s[0], "displayTitle": s[2], "displaySubtitle": f"Series 1 Episode {i % 5 + 1}",
                      "description": s[7], "duration": 10800, "captions": True, "classification": s[8]})
    return slots


def kids_recommendations():
    """The children's channel's recommendation module: children's shows only."""
    kids = [s for s in SHOWS if s[4] == "velk4kids"]
    return {"moduleid": "cmWR8X8BVrmWvJyx2xJF", "variantid": "A", "label": "Recommended for you",
            "recommendations": [{"rid": f"tovix:program:{s[1]}", "recipeid": "kids"} for s in kids]}


def with_analytics(v, show=None):
    """The analytics block a full video record carries: the audience meter's and the data
    layer's values, read by the players' reporters (content ids, names, durations)."""
    h = v["houseNumber"]
    live = v["type"] == "livestream"
    canonical = (f"https://tovix.velk.example/show/{show[1]}/video/{h}" if show
                 else f"https://tovix.velk.example/video/{h}")
    series_name = v.get("seriesTitle", "")
    series_id = f"{show[0]}-{series_name.split()[-1]}" if show and series_name else ""
    episode_name = v.get("displaySubtitle", v["title"])
    data_layer = {
        "d_id": h,
        "d_contentType": "video",
        "d_contentSource": "tovix",
        "d_uri": f"tovix://video/{h}",
        "d_program_name": v.get("showTitle", v["title"]),
        "d_program_id": str(show[0]) if show else h,
        "d_series_name": series_name,
        "d_series_id": series_id,
        "d_episode_name": episode_name,
        "d_episode_id": h,
        "d_language": "en-AU",
        "d_canonicalUrl": canonical,
        "d_categories": show[3] if show else "live",
        "d_classification": v.get("classification", ""),
        "d_mediaDuration": str(v.get("duration", 0)),
        "d_captionsAvailable": "true" if v.get("captions") else "false",
        "d_streamType": "live" if live else "ondemand",
        "d_videoType": v["type"],
        "d_title_title": v["title"],
    }
    oztam = {
        "publisherId": "tovix-sample",
        "mediaId": h,
        "classification": v.get("classification", ""),
        "seriesName": series_name,
        "seriesId": series_id,
        "episodeName": episode_name,
        "episodeId": h,
        "channel": v.get("channel", ""),
        "url": canonical,
        "mediaDuration": v.get("duration", 0),
        "mediaType": "live" if live else "vod",
    }
    v["analytics"] = {"oztam": oztam, "dataLayer": data_layer}
    return v


def write(path, value):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    # Version 3 of pages and collections is answered from these files by the services.
    write("v2/home", home())
    for i, c in enumerate(CHANNELS):
        write(f"v2/channel/{c[0]}", channel_page(i, c))
    for i, c in enumerate(CATEGORIES):
        write(f"v2/category/{c[0]}", category_page(i, c))
    keep(archive())
    for cid, collection in COLLECTIONS.items():
        write(f"v2/collection/{cid}", collection)

    for show in SHOWS:
        write(f"v2/show/{show[1]}", show_record(show))
        write(f"v2/related/show/{show[1]}", related(show))
        for series, count in enumerate(show[5], start=1):
            write(f"v2/series/{show[1]}/{series}", series_record(show, series, True))
            for n in range(1, count + 1):
                write(f"v2/video/{hn(show[0], series, n)}", with_analytics(episode(show, series, n, True), show))
        for n in range(1, show[6] + 1):
            write(f"v2/video/{extra_hn(show[0], n)}", with_analytics(extra(show, n, True), show))

    for c in CHANNELS:
        write(f"v2/video/{c[2]}", with_analytics(live(c, True)))
    # Every region has the same four streams: the services answer v2/livestreams/<region> with this.
    write("v2/livestreams", {"items": [live(c, True) for c in CHANNELS]})

    write("v2/navigation/channels", {"items": channel_nav(), "_links": {"self": {"href": "/navigation/channels"}}})
    write("v2/navigation/categories",
          {"items": category_nav(), "_links": {"self": {"href": "/navigation/categories"}}})
    write("v3/navigation/mobile", menu())
    write("v2/browse", {"_links": {"self": {"href": "/browse"}}, "_embedded": {"items": [
        {"id": "channels", "title": "Channels", "accessibilityText": "Browse by channel", "items": channel_nav()},
        {"id": "categories", "title": "Categories", "accessibilityText": "Browse by category",
         "items": category_nav()},
    ]}})

    write("v2/shows", index(lambda s: True))
    write("v2/shows/cc", index(lambda s: True))
    write("v2/shows/ad", index(lambda s: s[10] is not None))

    write(f"v2/alert/{ALERT_ID}", {"id": ALERT_ID, "title": "Harbour Lights returns",
                                   "message": "Series 2 of Harbour Lights is here, every Sunday.",
                                   "status": "info",
                                   "link": {"href": "/show/harbour-lights/series/2", "title": "Watch now"}})
    write("v2/messages", [{"id": 42, "title": "Planned maintenance",
                           "message": "Some programmes may be briefly unavailable on Tuesday night.",
                           "count": 3, "interval": 86400,
                           # A link without an address only closes the message.
                           "links": [{"id": "help", "title": "Find out more", "href": "/collection/207"},
                                     {"id": "dismiss", "title": "Not now", "href": ""}]}])
    write("v3/image/avatar", [{"id": n, "url": image(f"avatar-{n}", 200, 200), "type": "avatar",
                               "aspectRatio": "1:1", "width": 200, "height": 200,
                               "altText": f"Avatar {n}", "tags": ["velk4kids"] if n > 4 else []}
                              for n in range(1, 9)])

    recs = os.path.join(HERE, "recs", "api", "v3", "recommendation", "cmWR8X8BVrmWvJyx2xJF.json")
    with open(recs, "w", encoding="utf-8") as f:
        json.dump(kids_recommendations(), f, ensure_ascii=False, indent=1)
        f.write("\n")

    with open(os.path.join(HERE, "schedules.json"), "w", encoding="utf-8") as f:
        json.dump({c[2]: schedule(c) for c in CHANNELS}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
