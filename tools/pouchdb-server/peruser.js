// The server-side part CouchDB's couch_peruser plays, for the development server: every new
// user of _users gets the database "userdb-<hex of the name>" with him as its only member.
// Usage: COUCH_ADMIN=name COUCH_ADMIN_PASSWORD=secret node peruser.js http://127.0.0.1:5984
"use strict";
const http = require("http");

const base = new URL(process.argv[2]);
const auth = "Basic " + Buffer.from(process.env.COUCH_ADMIN + ":" +
                                    process.env.COUCH_ADMIN_PASSWORD).toString("base64");
const made = new Set();

function request(method, path, body) {
  return new Promise((resolve, reject) => {
    const req = http.request({host: base.hostname, port: base.port, path, method,
                              headers: {Authorization: auth, "Content-Type": "application/json"}},
                             (res) => {
                               let text = "";
                               res.on("data", (chunk) => (text += chunk));
                               res.on("end", () => resolve({status: res.statusCode, text}));
                             });
    req.on("error", reject);
    if (body !== undefined) req.write(JSON.stringify(body));
    req.end();
  });
}

async function makeDatabase(user) {
  const name = "/userdb-" + Buffer.from(user, "utf8").toString("hex");
  await request("PUT", name);
  await request("PUT", name + "/_security",
                {admins: {names: [], roles: []}, members: {names: [user], roles: []}});
  console.log("cloud-server: made " + name.slice(1) + " for " + user);
}

async function main() {
  let since = "0";
  for (;;) {
    try {
      const feed = await request("GET", "/_users/_changes?feed=longpoll&timeout=30000&since=" +
                                            encodeURIComponent(since));
      const json = JSON.parse(feed.text);
      for (const change of json.results || []) {
        const prefix = "org.couchdb.user:";
        if (!change.id.startsWith(prefix) || change.deleted) continue;
        const user = change.id.slice(prefix.length);
        if (made.has(user)) continue;
        made.add(user);
        await makeDatabase(user);
      }
      since = String(json.last_seq);
    } catch (error) {
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
  }
}

main();
