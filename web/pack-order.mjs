// Prints the files below a folder, one relative path a line, in the order the web build packs them
// into the data file. The download is gzipped whole, so sounds encoded alike go side by side: each
// Ogg Vorbis file opens with the same few kilobytes of codebooks as every other file of its sample
// rate, channels and bitrate, and gzip only finds a repeat within the last 32 KB. Folder by folder
// (sorted), Vorbis files grouped by those settings, then smallest first; ties by name.
//   node pack-order.mjs DIR
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';

const [root] = process.argv.slice(2);
if (!root) {
  console.error('usage: node pack-order.mjs DIR');
  process.exit(2);
}

// Sample rate, channels and nominal bitrate from a Vorbis identification header; '' for any other file.
function encoding(bytes) {
  const at = bytes.indexOf('\x01vorbis', 0, 'latin1');
  if (!bytes.subarray(0, 4).equals(Buffer.from('OggS')) || at < 0 || at + 24 > bytes.length) return '';
  const channels = bytes[at + 11];
  const rate = bytes.readUInt32LE(at + 12);
  const bitrate = bytes.readInt32LE(at + 20);
  return [rate, channels, bitrate].map((n) => String(n).padStart(10, '0')).join(' ');
}

const files = readdirSync(root, { recursive: true })
  .filter((name) => statSync(path.join(root, name)).isFile())
  .map((name) => {
    const bytes = readFileSync(path.join(root, name));
    return { name: name.split(path.sep).join('/'), folder: path.dirname(name), kind: encoding(bytes), size: bytes.length };
  });
const byText = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
files.sort((a, b) => byText(a.folder, b.folder) || byText(a.kind, b.kind) || a.size - b.size || byText(a.name, b.name));
for (const file of files) console.log(file.name);
