// Lays out the game's web folder after each link: the program's files under names that carry a
// hash of their content (so a cache never mixes two builds), the list of them with sizes and
// hashes that the page checks, the page, the host page, the service worker stamped with this
// build, the app manifest and its icons, and the licences of the assets (kept out of the data file,
// which holds only what the game reads).
//   node publish.mjs OUT_DIR PROGRAM_NAME
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [outDir, program] = process.argv.slice(2);
if (!outDir || !program) {
  console.error('usage: node publish.mjs OUT_DIR PROGRAM_NAME');
  process.exit(2);
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

const files = {};
const current = new Set();
for (const kind of ['js', 'wasm', 'data']) {
  const bytes = readFileSync(path.join(outDir, `${program}.${kind}`));
  const hash = sha256(bytes);
  const name = `${program}.${hash.slice(0, 16)}.${kind}`;
  writeFileSync(path.join(outDir, name), bytes);
  files[kind] = { name, size: bytes.length, sha256: hash };
  current.add(name);
}
// Older builds' files go: the folder holds one build.
const hashed = new RegExp(`^${program.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\.[0-9a-f]{16}\\.(js|wasm|data)$`);
for (const entry of readdirSync(outDir)) {
  if (hashed.test(entry) && !current.has(entry)) rmSync(path.join(outDir, entry));
}

const page = readFileSync(path.join(here, 'index.html'));
const hostPage = readFileSync(path.join(here, 'host.html'));
const manifest = readFileSync(path.join(here, 'manifest.webmanifest'));
const workerTemplate = readFileSync(path.join(here, 'service-worker.js'), 'utf8');
const icons = readdirSync(path.join(here, 'icons')).filter((name) => name.endsWith('.png')).sort();

const build = sha256(JSON.stringify([files, sha256(page), sha256(hostPage), sha256(manifest), sha256(workerTemplate),
  icons.map((icon) => sha256(readFileSync(path.join(here, 'icons', icon))))])).slice(0, 16);

const pageName = `${program}.html`;
writeFileSync(path.join(outDir, `${program}.files.json`), JSON.stringify({ build, files }, null, 2) + '\n');
writeFileSync(path.join(outDir, pageName), page);
writeFileSync(path.join(outDir, 'index.html'), hostPage);
writeFileSync(path.join(outDir, 'manifest.webmanifest'), manifest);
const assets = path.resolve(here, '../../assets');
const licences = readdirSync(assets, { recursive: true }).filter((name) => /LICENSE\.txt$/.test(name)).sort();
mkdirSync(path.join(outDir, 'licenses'), { recursive: true });
for (const licence of licences) copyFileSync(path.join(assets, licence), path.join(outDir, 'licenses', path.basename(licence)));
mkdirSync(path.join(outDir, 'icons'), { recursive: true });
for (const icon of icons) copyFileSync(path.join(here, 'icons', icon), path.join(outDir, 'icons', icon));

// What the offline copy holds: everything the game page needs, nothing of the host page.
const cached = [pageName, `${program}.files.json`, 'manifest.webmanifest', ...icons.map((icon) => `icons/${icon}`),
  ...Object.values(files).map((file) => file.name)];
writeFileSync(path.join(outDir, 'service-worker.js'),
  workerTemplate.replace("'@BUILD@'", JSON.stringify(build)).replace("['@FILES@']", JSON.stringify(cached)));
console.log(`published build ${build} into ${outDir}`);
