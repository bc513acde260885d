#!/usr/bin/env python3
"""A small lyrics server for tests, written from the wire format alone.

Speaks raw frames (3-character tag, 6-digit length, payload) and HTTP POST to /searchlyrics.htm. Every
payload is a version-2 packet: version byte 2, key byte, account id (little-endian u32), MD5 of the XML
followed by the account's secret, then the XML XORed with the key byte. Plain XML (first byte "<") is
accepted as well.

A search whose title is "mode:NAME" makes the reply misbehave, so that tests can show what the client
does with a hostile server: badsig, plain, cut_header, cut_body, badlength, deep, hugeattr, bytewise.
Two more answer plainly: notfound (no lyrics for the song) and message (results with a text for the user).
Mode paged answers three pages of two rows each, the page asked for ("RequestPage", 0-based), and logs
"page N"; mode stall reads the request and never answers until the client closes, as does a login of
the user "stall".

With --password, a login of "tester" needs that password's mask (the MD5's middle 16 hex digits);
without it any password does.

    lyrics_server.py --port N --secret TEXT [--account 4] [--lifetime SECONDS] [--lyrics FILE] [--log FILE]
                     [--password TEXT] [--uploads FOLDER] [--html] [--stall]

Uploads are kept in memory: can-upload and upload of bytes (by their MD5) already uploaded answer
UPLOAD_EXIST with the files held; a can-upload or upload whose title is "mode:stall" stalls. --uploads
writes each uploaded file into a folder. With --html every search is answered with a plain HTML page,
as a proxy's sign-in page is; with --stall every search stalls.

With --lyrics, the results link to this server, whose GET of any "/lyrics/..." path answers the file;
--log appends a line per request ("search ARTIST - TITLE", "login USER", "get PATH", "canupload NAME",
"upload NAME", and for an upload "uploader USER" with the user name it carried).

A raw frame tagged "BYE" stops it.
"""

import argparse
import base64
import hashlib
import os
import socket
import socketserver
import threading
import time
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

ARGS = None


def sign(xml, secret):
    return hashlib.md5(xml + secret).digest()


def wrap(xml):
    key = sum(xml) // len(xml) & 0xFF
    header = bytes([2, key]) + ARGS.account.to_bytes(4, "little") + sign(xml, ARGS.secret.encode())
    return header + bytes(b ^ key for b in xml)


def unwrap(packet):
    if packet[:1] == b"<":
        return packet
    if len(packet) < 23 or packet[0] != 2:
        raise ValueError("bad version")
    key = packet[1]
    account = int.from_bytes(packet[2:6], "little")
    xml = bytes(b ^ key for b in packet[22:])
    if account != ARGS.account or sign(xml, ARGS.secret.encode()) != packet[6:22]:
        raise ValueError("bad signature")
    return xml


def element(name, attributes, children=""):
    text = "".join(" %s=%s" % (k, quoteattr(str(v))) for k, v in attributes)
    return "<%s%s>%s</%s>" % (name, text, children, name) if children else "<%s%s/>" % (name, text)


def document(body):
    return ('<?xml version="1.0" encoding="utf-8"?>\r\n' + body).encode("utf-8")


def link(n):
    if ARGS.lyrics:
        return "http://127.0.0.1:%d/lyrics/%d.lrc" % (ARGS.port, n)
    return "http://127.0.0.1/%d.lrc" % n


LOG_LOCK = threading.Lock()
# What was uploaded, kept for the life of the server: a second upload of the same bytes "already exists".
UPLOADS = []
UPLOADS_LOCK = threading.Lock()


def log(line):
    if ARGS.log:
        with LOG_LOCK, open(ARGS.log, "a", encoding="utf-8") as out:
            out.write(line + "\n")


def serve_get(head):
    """The reply to a GET: the lyrics file, or 404."""
    path = head.split(b" ")[1].decode("latin-1") if head.count(b" ") >= 2 else ""
    log("get " + path)
    if ARGS.lyrics and path.startswith("/lyrics/"):
        with open(ARGS.lyrics, "rb") as source:
            body = source.read()
        status = b"200 OK"
    else:
        body, status = b"", b"404 Not Found"
    return (b"HTTP/1.1 " + status + b"\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(body) +
            body)


def paged(a):
    """Page "RequestPage" of three, its rows told apart by their links and file names."""
    try:
        page = min(max(int(a.get("RequestPage", "0")), 0), 2)
    except ValueError:
        page = 0
    log("page %d" % page)
    results = "".join(element("fileinfo", [
        ("filetype", "lyrics"), ("artist", a.get("artist", "")), ("title", "Page %d row %d" % (page, n)),
        ("filename", "p%d-%d.lrc" % (page, n)), ("linkType", "URL"), ("link", link(10 * page + n)),
        ("matchvalue", 90 - n), ("rate", "4.0"), ("downloads", n)]) for n in range(1, 3))
    return document(element("return", [("orgcmd", "search"), ("result", "OK"), ("filetype", "lyrics"),
                                       ("artist", a.get("artist", "")), ("title", a.get("title", "")),
                                       ("PageCount", 3), ("CurPage", page)], results))


# What a proxy's sign-in page looks like to a client that expected XML.
HTML_PAGE = (b"<html><head><title>Sign in</title><style>p{}</style></head><body><h1>Proxy sign-in</h1>"
             b"<p>Please sign in<br>to use the network.</p></body></html>")


def answer(request):
    """The reply's XML and the misbehaviour asked for."""
    root = ET.fromstring(request)
    command = root.tag.lower()
    a = root.attrib
    if command == "login":
        log("login " + a.get("user", ""))
        if a.get("user") == "stall":
            return b"", "stall"
        if ARGS.password is not None:
            mask = hashlib.md5(ARGS.password.encode()).hexdigest()[8:24]
            ok = a.get("user") == "tester" and a.get("password", "").lower() == mask
        else:
            ok = a.get("user") == "tester" and a.get("password") != ""
        return document(element("return", [("orgcmd", "login"), ("result", "OK" if ok else "BAD_USERPWD"),
                                           ("sessionid", "1")])), ""
    if command == "search" and ARGS.html:
        log("search %s - %s" % (a.get("artist", ""), a.get("title", "")))
        return HTML_PAGE, "html"
    if command == "search":
        title = a.get("title", "")
        log("search %s - %s" % (a.get("artist", ""), title))
        mode = "stall" if ARGS.stall else title[5:] if title.startswith("mode:") else ""
        if mode == "stall":
            return b"", mode
        if mode == "paged":
            return paged(a), ""
        if mode == "deep":
            return document("<return>" * 5000 + "</return>" * 5000), ""
        if mode == "notfound":
            return document(element("return", [("orgcmd", "search"), ("result", "NOT_FOUND"),
                                               ("filetype", a.get("filetype", ""))])), ""
        results = "".join(element("fileinfo", [
            ("filetype", "lyrics"), ("artist", a.get("artist", "")), ("title", title),
            ("filename", "%s - %s.lrc" % (a.get("artist", ""), title)), ("linkType", "URL"),
            ("link", link(n)), ("matchvalue", 90 - n), ("rate", "4.5"),
            ("downloads", 10 * n)]) for n in range(1, 3))
        attributes = [("orgcmd", "search"), ("result", "OK"), ("filetype", a.get("filetype", "")),
                      ("artist", a.get("artist", "")), ("title", title), ("PageCount", 2), ("CurPage", 1)]
        if mode == "hugeattr":
            attributes.append(("msg", "m" * 900000))
        if mode == "message":
            attributes.append(("msg", "A note from the server."))
        return document(element("return", attributes, results)), mode
    if command in ("canupload", "upload"):
        log("%s %s" % (command, a.get("filename", "")))
        if command == "upload":
            log("uploader " + a.get("username", ""))
        if a.get("title", "") == "mode:stall":
            return b"", "stall"
        with UPLOADS_LOCK:
            held = [u for u in UPLOADS if u["md5"] == a.get("md5", "").upper()]
        result = "OK" if a.get("md5") else "BAD_CMD_PARAM"
        data = None
        if command == "upload":
            try:
                # Line breaks of the encoder reach us as spaces (attribute normalisation).
                data = base64.b64decode("".join(a.get("FileDataB64", "").split()), validate=True)
                if hashlib.md5(data).hexdigest().upper() != a.get("md5", "").upper():
                    result = "BAD_FILE_CONTENT"
            except ValueError:
                result = "BAD_BASE64CONTENT"
        if held and result == "OK":
            result = "UPLOAD_EXIST"
        elif command == "upload" and result == "OK":
            stored = {k: a.get(k, "") for k in ("artist", "title", "album", "filename")}
            stored["md5"] = a.get("md5", "").upper()
            with UPLOADS_LOCK:
                UPLOADS.append(stored)
            if ARGS.uploads:
                with open(os.path.join(ARGS.uploads, os.path.basename(stored["filename"]) or "unnamed"),
                          "wb") as out:
                    out.write(data)
        files = "".join(element("fileinfo", [("filetype", "lyrics"), ("artist", u["artist"]),
                                             ("title", u["title"]), ("album", u["album"]),
                                             ("filename", u["filename"])]) for u in held)
        return document(element("return", [("orgcmd", command), ("result", result), ("filetype", "lyrics"),
                                           ("artist", a.get("artist", "")), ("title", a.get("title", ""))],
                                files)), ""
    return document(element("return", [("orgcmd", command), ("result", "NOT_SUPPORT_CMD")])), ""


class Handler(socketserver.BaseRequestHandler):
    def read_exact(self, count):
        data = b""
        while len(data) < count:
            more = self.request.recv(count - len(data))
            if not more:
                raise EOFError
            data += more
        return data

    def read_head(self, start):
        head = start
        while b"\r\n\r\n" not in head:
            head += self.read_exact(1)
        return head

    def read_request(self):
        start = self.read_exact(4)
        if start.upper() == b"GET ":
            return self.read_head(start), None
        if start.upper() == b"POST":
            head = self.read_head(start)
            length = 0
            for line in head.split(b"\r\n")[1:]:
                name, _, value = line.partition(b":")
                if name.strip().lower() == b"content-length":
                    length = int(value)
            return self.read_exact(length), True
        header = start + self.read_exact(5)
        if header[:3] == b"BYE":
            threading.Thread(target=self.server.shutdown).start()
            raise EOFError
        return self.read_exact(int(header[3:9])), False

    def handle(self):
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        while True:
            try:
                packet, http = self.read_request()
            except (EOFError, ConnectionError, ValueError):
                return
            if http is None:
                self.request.sendall(serve_get(packet))
                return
            try:
                xml, mode = answer(unwrap(packet))
            except (ValueError, ET.ParseError):
                xml, mode = document(element("return", [("result", "BAD_XML_REQUEST")])), ""
            if mode == "stall":
                # Holds the connection open, silent, until the client gives up.
                while self.request.recv(4096):
                    pass
                return
            body = xml if mode in ("plain", "html") else wrap(xml)
            if mode == "badsig":
                body = body[:6] + bytes([body[6] ^ 1]) + body[7:]
            if http:
                length = b"5000000" if mode == "badlength" else b"%d" % len(body)
                head = (b"HTTP/1.1 200 OK\r\nServer: Tunestrand Server/1.1\r\nContent-Length: " + length +
                        b"\r\nConnection: close\r\n\r\n")
            else:
                head = b"XML    -1" if mode == "badlength" else b"XML" + b"%6d" % len(body)
            out = head + body
            if mode == "cut_header":
                out = head[: len(head) // 2]
            elif mode == "cut_body":
                out = head + body[: len(body) // 2]
            if mode == "bytewise":
                for byte in out:
                    self.request.sendall(bytes([byte]))
                    time.sleep(0.0002)
            else:
                self.request.sendall(out)
            if http or mode in ("cut_header", "cut_body", "badlength"):
                return


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--secret", required=True)
    parser.add_argument("--account", type=int, default=4)
    parser.add_argument("--lifetime", type=float, default=120, help="seconds before it stops by itself")
    parser.add_argument("--lyrics", help="the file that the results link to, served by this server")
    parser.add_argument("--log", help="a file that gets a line per request")
    parser.add_argument("--password", help="the one password that logs \"tester\" in")
    parser.add_argument("--stall", action="store_true", help="every search is held without an answer")
    parser.add_argument("--html", action="store_true", help="searches are answered with an HTML page")
    parser.add_argument("--uploads", help="a folder that gets each uploaded file under its name")
    ARGS = parser.parse_args()
    with Server(("127.0.0.1", ARGS.port), Handler) as server:
        timer = threading.Timer(ARGS.lifetime, server.shutdown)
        timer.daemon = True
        timer.start()
        server.serve_forever()


if __name__ == "__main__":
    main()
