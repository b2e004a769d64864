<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>DlgAbout</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>First installed: version %1</source>
        <translation>Première installation&#xa0;: version %1</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>Langue&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>IZPAction</name>
    <message>
        <source>Load an audio file</source>
        <translation>Charger un fichier audio</translation>
    </message>
    <message>
        <source>Zabu Online Forum </source>
        <translation>Forum en ligne Zabu </translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>En ligne</translation>
    </message>
    <message>
        <source>About Zabu Player</source>
        <translation>À propos de Zabu Player</translation>
    </message>
    <message>
        <source>Bug Report</source>
        <translation>Signaler un bogue</translation>
    </message>
    <message>
        <source>Quit Zabu Player</source>
        <translation>Quitter Zabu Player</translation>
    </message>
    <message>
        <source>Save your Zabumix</source>
        <translation>Enregistrer votre Zabumix</translation>
    </message>
    <message>
        <source>Load an Zabumix</source>
        <translation>Charger un Zabumix</translation>
    </message>
    <message>
        <source>Export this mix…</source>
        <translation>Exporter ce mixage…</translation>
    </message>
    <message>
        <source>Open a Playlist</source>
        <translation>Ouvrir une liste de lecture</translation>
    </message>
    <message>
        <source>Save your Playlist</source>
        <translation>Enregistrer votre liste de lecture</translation>
    </message>
    <message>
        <source>New Playlist (clear)</source>
        <translation>Nouvelle liste de lecture (vider)</translation>
    </message>
    <message>
        <source>Add file(s)</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Play file</source>
        <translation>Lire un fichier</translation>
    </message>
    <message>
        <source>Play url</source>
        <translation>Lire une URL</translation>
    </message>
    <message>
        <source>Play folder</source>
        <translation>Lire un dossier</translation>
    </message>
    <message>
        <source>View file info</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>Remove item(s)</source>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>Play item</source>
        <translation>Lire ce morceau</translation>
    </message>
    <message>
        <source>Sort list by title</source>
        <translation>Trier la liste par titre</translation>
    </message>
    <message>
        <source>Sort list by pathname</source>
        <translation>Trier la liste par chemin</translation>
    </message>
    <message>
        <source>Sort list by artist</source>
        <translation>Trier la liste par artiste</translation>
    </message>
    <message>
        <source>Reset Params</source>
        <translation>Réinitialiser les paramètres</translation>
    </message>
    <message>
        <source>Show tips</source>
        <translation>Afficher les astuces</translation>
    </message>
    <message>
        <source>Resume the last file where it stopped</source>
        <translation>Reprendre le dernier fichier là où il s&apos;était arrêté</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>Cannot open the help document</source>
        <translation>Impossible d&apos;ouvrir le document d&apos;aide</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation>Lecture / Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Back 5 seconds</source>
        <translation>Reculer de 5 secondes</translation>
    </message>
    <message>
        <source>Forward 5 seconds</source>
        <translation>Avancer de 5 secondes</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>Monter le volume</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>Baisser le volume</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Compact window</source>
        <translation>Fenêtre compacte</translation>
    </message>
    <message>
        <source>Mix window</source>
        <translation>Fenêtre de mixage</translation>
    </message>
    <message>
        <source>First row</source>
        <translation>Première ligne</translation>
    </message>
    <message>
        <source>Last row</source>
        <translation>Dernière ligne</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Mute the strip</source>
        <translation>Couper la tranche</translation>
    </message>
    <message>
        <source>Solo the strip</source>
        <translation>Mettre la tranche en solo</translation>
    </message>
    <message>
        <source>Practice panel</source>
        <translation>Panneau d&apos;exercice</translation>
    </message>
    <message>
        <source>Loop from here (A)</source>
        <translation>Boucle à partir d&apos;ici (A)</translation>
    </message>
    <message>
        <source>Loop to here (B)</source>
        <translation>Boucle jusqu&apos;ici (B)</translation>
    </message>
    <message>
        <source>Clear the loop</source>
        <translation>Effacer la boucle</translation>
    </message>
    <message>
        <source>Move A earlier</source>
        <translation>A plus tôt</translation>
    </message>
    <message>
        <source>Move A later</source>
        <translation>A plus tard</translation>
    </message>
    <message>
        <source>Move B earlier</source>
        <translation>B plus tôt</translation>
    </message>
    <message>
        <source>Move B later</source>
        <translation>B plus tard</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Plus lent</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Plus vite</translation>
    </message>
    <message>
        <source>The song&apos;s own tempo</source>
        <translation>Le tempo du morceau</translation>
    </message>
    <message>
        <source>Pitch a semitone down</source>
        <translation>Un demi-ton plus bas</translation>
    </message>
    <message>
        <source>Pitch a semitone up</source>
        <translation>Un demi-ton plus haut</translation>
    </message>
    <message>
        <source>Click on or off</source>
        <translation>Clic activé ou non</translation>
    </message>
    <message>
        <source>Count-in on or off</source>
        <translation>Décompte activé ou non</translation>
    </message>
    <message>
        <source>Tap the beat</source>
        <translation>Frapper la battue</translation>
    </message>
    <message>
        <source>Practise this file</source>
        <translation>S&apos;exercer sur ce fichier</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>the picture takes more than %1 MB</source>
        <translation>l&apos;image occupe plus de %1 Mo</translation>
    </message>
    <message>
        <source>the picture cannot be read: %1</source>
        <translation>l&apos;image ne peut pas être lue&#xa0;: %1</translation>
    </message>
    <message>
        <source>the picture is %1 x %2 pixels, more than the %3 million shown</source>
        <translation>l&apos;image fait %1 x %2 pixels, plus que les %3 millions affichés</translation>
    </message>
    <message>
        <source>in the file, %1</source>
        <translation>dans le fichier, %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Cannot load this file!</source>
        <translation>Impossible de charger ce fichier&#xa0;!</translation>
    </message>
    <message>
        <source>not a kind of playlist the player reads</source>
        <translation>ce type de liste de lecture n&apos;est pas lu par le lecteur</translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB</source>
        <translation>le fichier dépasse %1 Mio</translation>
    </message>
    <message>
        <source>the playlist</source>
        <translation>la liste de lecture</translation>
    </message>
    <message>
        <source>the playlist is no XSPF document (its root is not &lt;playlist&gt;)</source>
        <translation>la liste de lecture n&apos;est pas un document XSPF (sa racine n&apos;est pas &lt;playlist&gt;)</translation>
    </message>
    <message>
        <source>the file is not a settings file</source>
        <translation>le fichier n&apos;est pas un fichier de réglages</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>the disk may be full</source>
        <translation>le disque est peut-être plein</translation>
    </message>
    <message>
        <source>the entry&apos;s bytes do not match its CRC-32</source>
        <translation>les octets de l&apos;entrée ne correspondent pas à son CRC-32</translation>
    </message>
    <message>
        <source>it inflates to %1 of its %2 bytes</source>
        <translation>sa décompression ne donne que %1 de ses %2 octets</translation>
    </message>
    <message>
        <source>the entry&apos;s data is damaged: %1</source>
        <translation>les données de l&apos;entrée sont endommagées&#xa0;: %1</translation>
    </message>
    <message>
        <source>the entry is missing</source>
        <translation>l&apos;entrée est absente</translation>
    </message>
    <message>
        <source>the entry cannot be read: %1</source>
        <translation>l&apos;entrée ne peut pas être lue&#xa0;: %1</translation>
    </message>
    <message>
        <source>the entry holds %1 of its %2 bytes</source>
        <translation>l&apos;entrée ne contient que %1 de ses %2 octets</translation>
    </message>
    <message>
        <source>the element tree is nested too deeply</source>
        <translation>l&apos;arbre des éléments est imbriqué trop profondément</translation>
    </message>
    <message>
        <source>the element tree has too many elements</source>
        <translation>l&apos;arbre des éléments compte trop d&apos;éléments</translation>
    </message>
    <message>
        <source>an element has no name</source>
        <translation>un élément n&apos;a pas de nom</translation>
    </message>
    <message>
        <source>the element name &quot;%1&quot; is used twice</source>
        <translation>le nom d&apos;élément «&#xa0;%1&#xa0;» est utilisé deux fois</translation>
    </message>
    <message>
        <source>element &quot;%1&quot;: colour &quot;%2&quot; is not #RRGGBB</source>
        <translation>élément «&#xa0;%1&#xa0;»&#xa0;: la couleur «&#xa0;%2&#xa0;» n&apos;est pas au format #RRGGBB</translation>
    </message>
    <message>
        <source>element &quot;%1&quot;: a level is out of range</source>
        <translation>élément «&#xa0;%1&#xa0;»&#xa0;: un niveau est hors limites</translation>
    </message>
    <message>
        <source>track &quot;%1&quot;: unsafe or missing entry name &quot;%2&quot;</source>
        <translation>piste «&#xa0;%1&#xa0;»&#xa0;: nom d&apos;entrée «&#xa0;%2&#xa0;» dangereux ou absent</translation>
    </message>
    <message>
        <source>the manifest is larger than %1 bytes</source>
        <translation>le manifeste dépasse %1 octets</translation>
    </message>
    <message>
        <source>the manifest</source>
        <translation>le manifeste</translation>
    </message>
    <message>
        <source>the manifest is not XML (line %1: %2)</source>
        <translation>le manifeste n&apos;est pas du XML (ligne %1&#xa0;: %2)</translation>
    </message>
    <message>
        <source>the manifest root is not &lt;zabu&gt;</source>
        <translation>la racine du manifeste n&apos;est pas &lt;zabu&gt;</translation>
    </message>
    <message>
        <source>the manifest has no valid format version</source>
        <translation>le manifeste n&apos;a pas de version de format valide</translation>
    </message>
    <message>
        <source>format version %1 is newer than this program reads (%2)</source>
        <translation>la version de format %1 est plus récente que celles que lit ce programme (%2)</translation>
    </message>
    <message>
        <source>unknown format version %1</source>
        <translation>version de format %1 inconnue</translation>
    </message>
    <message>
        <source>the file id &quot;%1&quot; is not a UUID</source>
        <translation>l&apos;identifiant de fichier «&#xa0;%1&#xa0;» n&apos;est pas un UUID</translation>
    </message>
    <message>
        <source>the cover or master entry name is unsafe</source>
        <translation>le nom d&apos;entrée de la pochette ou du master est dangereux</translation>
    </message>
    <message>
        <source>the element tree holds no track</source>
        <translation>l&apos;arbre des éléments ne contient aucune piste</translation>
    </message>
    <message>
        <source>a mix has no name</source>
        <translation>un mixage n&apos;a pas de nom</translation>
    </message>
    <message>
        <source>the mix name &quot;%1&quot; is used twice</source>
        <translation>le nom de mixage «&#xa0;%1&#xa0;» est utilisé deux fois</translation>
    </message>
    <message>
        <source>mix &quot;%1&quot;: a level is out of range</source>
        <translation>mixage «&#xa0;%1&#xa0;»&#xa0;: un niveau est hors limites</translation>
    </message>
    <message>
        <source>mix &quot;%1&quot;: no element named &quot;%2&quot;</source>
        <translation>mixage «&#xa0;%1&#xa0;»&#xa0;: aucun élément nommé «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>«&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>the file cannot be opened: %1</source>
        <translation>le fichier ne peut pas être ouvert&#xa0;: %1</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>not a readable MP4 file: %1</source>
        <translation>fichier MP4 illisible&#xa0;: %1</translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation>est un dossier</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>dossier introuvable</translation>
    </message>
    <message>
        <source>Stems</source>
        <translation>Stems</translation>
    </message>
    <message>
        <source>Stem %1</source>
        <translation>Stem %1</translation>
    </message>
    <message>
        <source>Stem %1 (%2)</source>
        <translation>Stem %1 (%2)</translation>
    </message>
    <message>
        <source>a box header at byte %1 cannot be read</source>
        <translation>l&apos;en-tête de boîte à l&apos;octet %1 ne peut pas être lu</translation>
    </message>
    <message>
        <source>the box &quot;%1&quot; at byte %2 is cut short</source>
        <translation>la boîte «&#xa0;%1&#xa0;» à l&apos;octet %2 est tronquée</translation>
    </message>
    <message>
        <source>the box &quot;%1&quot; at byte %2 claims %3 bytes, more than it has</source>
        <translation>la boîte «&#xa0;%1&#xa0;» à l&apos;octet %2 annonce %3 octets, plus qu&apos;elle n&apos;en contient</translation>
    </message>
    <message>
        <source>not an MP4 file (it does not start with an &quot;ftyp&quot; box)</source>
        <translation>ce n&apos;est pas un fichier MP4 (il ne commence pas par une boîte «&#xa0;ftyp&#xa0;»)</translation>
    </message>
    <message>
        <source>the stem box holds %1 bytes, more than the %2 a stem list needs</source>
        <translation>la boîte des stems contient %1 octets, plus que les %2 qu&apos;exige une liste de stems</translation>
    </message>
    <message>
        <source>the stem box cannot be read</source>
        <translation>la boîte des stems ne peut pas être lue</translation>
    </message>
    <message>
        <source>%1 holds a document type declaration</source>
        <translation>%1 contient une déclaration de type de document</translation>
    </message>
    <message>
        <source>%1 is nested too deeply (more than %2 levels)</source>
        <translation>%1 est imbriqué trop profondément (plus de %2 niveaux)</translation>
    </message>
    <message>
        <source>%1 has too many elements (more than %2)</source>
        <translation>%1 compte trop d&apos;éléments (plus de %2)</translation>
    </message>
    <message>
        <source>%1 is not XML (line %2: %3)</source>
        <translation>%1 n&apos;est pas du XML (ligne %2&#xa0;: %3)</translation>
    </message>
    <message>
        <source>not a readable ZIP container: %1</source>
        <translation>conteneur ZIP illisible&#xa0;: %1</translation>
    </message>
    <message>
        <source>the container holds %1 entries, more than the %2 allowed</source>
        <translation>le conteneur contient %1 entrées, plus que les %2 permises</translation>
    </message>
    <message>
        <source>not a readable ZIP container: its directory is inconsistent</source>
        <translation>conteneur ZIP illisible&#xa0;: son répertoire est incohérent</translation>
    </message>
    <message>
        <source>the entry is not stored</source>
        <translation>l&apos;entrée n&apos;est pas stockée sans compression</translation>
    </message>
    <message>
        <source>the entry&apos;s local header is damaged</source>
        <translation>l&apos;en-tête local de l&apos;entrée est endommagé</translation>
    </message>
    <message>
        <source>the entry runs past the end of the container</source>
        <translation>l&apos;entrée dépasse la fin du conteneur</translation>
    </message>
    <message>
        <source>the entry &quot;%1&quot; is missing</source>
        <translation>l&apos;entrée «&#xa0;%1&#xa0;» est absente</translation>
    </message>
    <message>
        <source>the entry &quot;%1&quot; is larger than %2 bytes</source>
        <translation>l&apos;entrée «&#xa0;%1&#xa0;» dépasse %2 octets</translation>
    </message>
    <message>
        <source>the entry &quot;%1&quot; cannot be read: %2</source>
        <translation>l&apos;entrée «&#xa0;%1&#xa0;» ne peut pas être lue&#xa0;: %2</translation>
    </message>
    <message>
        <source>the entry &quot;%1&quot; is damaged</source>
        <translation>l&apos;entrée «&#xa0;%1&#xa0;» est endommagée</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>illisible&#xa0;: %1</translation>
    </message>
    <message>
        <source>track &quot;%1&quot;: %2</source>
        <translation>piste «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>the master: %1</source>
        <translation>le master&#xa0;: %1</translation>
    </message>
    <message>
        <source>master</source>
        <translation>master</translation>
    </message>
    <message>
        <source>track &quot;%1&quot; decodes %2 of %3 frames</source>
        <translation>la piste «&#xa0;%1&#xa0;» ne décode que %2 trames sur %3</translation>
    </message>
    <message>
        <source>a track could not be decoded at %1 s</source>
        <translation>une piste n&apos;a pas pu être décodée à %1 s</translation>
    </message>
    <message>
        <source>the file has no audio stream %1</source>
        <translation>le fichier n&apos;a pas de flux audio %1</translation>
    </message>
    <message>
        <source>audio stream %1 is %2; stems must be AAC or ALAC</source>
        <translation>le flux audio %1 est en %2&#xa0;; les stems doivent être en AAC ou en ALAC</translation>
    </message>
    <message>
        <source>audio stream %1 has %2 channels at %3 Hz; stems must be mono or stereo at 8 to 384 kHz</source>
        <translation>le flux audio %1 a %2 canaux à %3 Hz&#xa0;; les stems doivent être mono ou stéréo, de 8 à 384 kHz</translation>
    </message>
    <message>
        <source>audio stream %1 gives no length</source>
        <translation>le flux audio %1 n&apos;indique pas de durée</translation>
    </message>
    <message>
        <source>audio stream %1 cannot be decoded</source>
        <translation>le flux audio %1 ne peut pas être décodé</translation>
    </message>
    <message>
        <source>the track entry &quot;%1&quot; is missing</source>
        <translation>l&apos;entrée de piste «&#xa0;%1&#xa0;» est absente</translation>
    </message>
    <message>
        <source>the track entry &quot;%1&quot; is compressed; audio entries must be stored</source>
        <translation>l&apos;entrée de piste «&#xa0;%1&#xa0;» est compressée&#xa0;; les entrées audio doivent être stockées sans compression</translation>
    </message>
    <message>
        <source>the track entry &quot;%1&quot; cannot be read: %2</source>
        <translation>l&apos;entrée de piste «&#xa0;%1&#xa0;» ne peut pas être lue&#xa0;: %2</translation>
    </message>
    <message>
        <source>the track entry &quot;%1&quot; is a damaged Ogg Vorbis stream</source>
        <translation>l&apos;entrée de piste «&#xa0;%1&#xa0;» est un flux Ogg Vorbis endommagé</translation>
    </message>
    <message>
        <source>the track entry &quot;%1&quot; is an Ogg stream of neither Vorbis nor Opus, or a damaged one</source>
        <translation>l&apos;entrée de piste «&#xa0;%1&#xa0;» est un flux Ogg qui n&apos;est ni du Vorbis ni de l&apos;Opus, ou un flux endommagé</translation>
    </message>
    <message>
        <source>the track entry &quot;%1&quot; is not audio that can be decoded: %2</source>
        <translation>l&apos;entrée de piste «&#xa0;%1&#xa0;» n&apos;est pas de l&apos;audio décodable&#xa0;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not audio that can be decoded: %2</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas de l&apos;audio décodable&#xa0;: %2</translation>
    </message>
    <message>
        <source>tracks must be mono or stereo (found %1 channels)</source>
        <translation>les pistes doivent être mono ou stéréo (%1 canaux trouvés)</translation>
    </message>
    <message>
        <source>unsupported sample rate %1</source>
        <translation>fréquence d&apos;échantillonnage %1 non prise en charge</translation>
    </message>
    <message>
        <source>the stream holds no audio (its header gives 0 frames)</source>
        <translation>le flux ne contient pas d&apos;audio (son en-tête annonce 0 trame)</translation>
    </message>
    <message>
        <source>the header claims %1 frames, more than %2 bytes of audio can hold</source>
        <translation>l&apos;en-tête annonce %1 trames, plus que %2 octets d&apos;audio ne peuvent en contenir</translation>
    </message>
    <message>
        <source>the mix file holds a document type declaration</source>
        <translation>le fichier de mixage contient une déclaration de type de document</translation>
    </message>
    <message>
        <source>the mix file is not XML: %1</source>
        <translation>le fichier de mixage n&apos;est pas du XML&#xa0;: %1</translation>
    </message>
    <message>
        <source>the mix file root is not &lt;zabumix&gt;</source>
        <translation>la racine du fichier de mixage n&apos;est pas &lt;zabumix&gt;</translation>
    </message>
    <message>
        <source>the mix file has no valid format version</source>
        <translation>le fichier de mixage n&apos;a pas de version de format valide</translation>
    </message>
    <message>
        <source>mix file version %1 is newer than this program reads</source>
        <translation>la version %1 du fichier de mixage est plus récente que celles que lit ce programme</translation>
    </message>
    <message>
        <source>the mix file is too large</source>
        <translation>le fichier de mixage est trop volumineux</translation>
    </message>
    <message>
        <source>the mix file</source>
        <translation>le fichier de mixage</translation>
    </message>
    <message>
        <source>the mix file names no multitrack file or no mix</source>
        <translation>le fichier de mixage ne désigne aucun fichier multipiste ou aucun mixage</translation>
    </message>
    <message>
        <source>the mix file holds a bad level</source>
        <translation>le fichier de mixage contient un niveau incorrect</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot write %1: the mix file would be larger than %2 bytes, which readers refuse</source>
        <translation>impossible d&apos;écrire %1&#xa0;: le fichier de mixage dépasserait %2 octets, ce que les lecteurs refusent</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the container holds an unsafe entry name &quot;%1&quot;</source>
        <translation>le conteneur contient un nom d&apos;entrée dangereux, «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>the master entry &quot;%1&quot; is missing</source>
        <translation>l&apos;entrée du master «&#xa0;%1&#xa0;» est absente</translation>
    </message>
    <message>
        <source>not a readable stem file: %1</source>
        <translation>fichier de stems illisible&#xa0;: %1</translation>
    </message>
    <message>
        <source>a stem file holds a master and 1 to %1 stems; this one has %2 audio streams</source>
        <translation>un fichier de stems contient un master et de 1 à %1 stems&#xa0;; celui-ci a %2 flux audio</translation>
    </message>
    <message>
        <source>the file has no master mix</source>
        <translation>le fichier n&apos;a pas de mixage master</translation>
    </message>
    <message>
        <source>track &quot;%1&quot; is at %2 Hz, other tracks at %3 Hz</source>
        <translation>la piste «&#xa0;%1&#xa0;» est à %2 Hz, les autres pistes à %3 Hz</translation>
    </message>
    <message>
        <source>no audio output: %1: %2</source>
        <translation>aucune sortie audio&#xa0;: %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot start SDL audio</source>
        <translation>impossible de démarrer l&apos;audio SDL</translation>
    </message>
    <message>
        <source>cannot open the audio device</source>
        <translation>impossible d&apos;ouvrir le périphérique audio</translation>
    </message>
    <message>
        <source>cannot convert %1 Hz to %2 Hz</source>
        <translation>impossible de convertir %1 Hz en %2 Hz</translation>
    </message>
    <message>
        <source>the file holds no audio</source>
        <translation>le fichier ne contient pas d&apos;audio</translation>
    </message>
    <message>
        <source>%1 is at %2 Hz, other tracks at %3 Hz</source>
        <translation>%1 est à %2 Hz, les autres pistes à %3 Hz</translation>
    </message>
    <message>
        <source>%1: %2 decodes %3 of %4 frames</source>
        <translation>%1&#xa0;: %2 ne décode que %3 trames sur %4</translation>
    </message>
    <message>
        <source>%1: %2 holds no audio</source>
        <translation>%1&#xa0;: %2 ne contient pas d&apos;audio</translation>
    </message>
    <message>
        <source>there is no track to pack</source>
        <translation>il n&apos;y a aucune piste à empaqueter</translation>
    </message>
    <message>
        <source>track &quot;%1&quot;</source>
        <translation>piste «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>the master mix</source>
        <translation>le mixage master</translation>
    </message>
    <message>
        <source>the cover %1 cannot be read</source>
        <translation>la pochette %1 ne peut pas être lue</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>impossible de créer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <translation>impossible de créer %1</translation>
    </message>
    <message>
        <source>every track is silent in this mix: nothing to render</source>
        <translation>toutes les pistes sont muettes dans ce mixage&#xa0;: rien à rendre</translation>
    </message>
    <message>
        <source>one gain per track is needed</source>
        <translation>il faut un gain par piste</translation>
    </message>
    <message>
        <source>the render was cancelled</source>
        <translation>le rendu a été annulé</translation>
    </message>
    <message>
        <source>the render was stopped</source>
        <translation>le rendu a été arrêté</translation>
    </message>
    <message>
        <source>the output must end in .wav, .flac or .ogg</source>
        <translation>le fichier de sortie doit se terminer par .wav, .flac ou .ogg</translation>
    </message>
    <message>
        <source>FLAC holds 16 or 24 bits, not floats</source>
        <translation>le FLAC s&apos;écrit en 16 ou 24 bits, pas en virgule flottante</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossible d&apos;écrire %1</translation>
    </message>
    <message>
        <source>nothing was rendered</source>
        <translation>rien n&apos;a été rendu</translation>
    </message>
    <message>
        <source>no temporary folder: %1</source>
        <translation>pas de dossier temporaire&#xa0;: %1</translation>
    </message>
    <message>
        <source>stem &quot;%1&quot;: %2</source>
        <translation>stem «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>the cover cannot be written: %1</source>
        <translation>la pochette ne peut pas être écrite&#xa0;: %1</translation>
    </message>
    <message>
        <source>Level: silent</source>
        <translation>Niveau&#xa0;: silence</translation>
    </message>
    <message>
        <source>Level: %1 dB</source>
        <translation>Niveau&#xa0;: %1 dB</translation>
    </message>
    <message>
        <source>the beat needs a tempo of %1-%2 bpm and a metre such as 4/4 or 6/8</source>
        <translation>la pulsation demande un tempo de %1 à %2 bpm et une mesure telle que 4/4 ou 6/8</translation>
    </message>
    <message>
        <source>this FFmpeg has no %1 demuxer</source>
        <translation>ce FFmpeg n&apos;a pas de démultiplexeur %1</translation>
    </message>
    <message>
        <source>not a readable %1 file: %2</source>
        <translation>pas un fichier %1 lisible : %2</translation>
    </message>
    <message>
        <source>the streams of the file cannot be read: %1</source>
        <translation>les flux du fichier ne peuvent pas être lus : %1</translation>
    </message>
    <message>
        <source>the engine does not decode .%1 files</source>
        <translation>le moteur ne décode pas les fichiers .%1</translation>
    </message>
    <message>
        <source>its audio is %1, which the engine does not take in a file of this name</source>
        <translation>son audio est en %1, que le moteur ne prend pas dans un fichier de ce nom</translation>
    </message>
    <message>
        <source>its audio has %1 channels at %2 Hz; the engine plays mono or stereo at 8 to 384 kHz</source>
        <translation>son audio a %1 canaux à %2 Hz ; le moteur joue du mono ou de la stéréo de 8 à 384 kHz</translation>
    </message>
    <message>
        <source>audio stream %1 gives no time base</source>
        <translation>le flux audio %1 ne donne pas de base de temps</translation>
    </message>
    <message>
        <source>the mix file holds a bad loop</source>
        <translation>le fichier de mixage contient une boucle invalide</translation>
    </message>
    <message>
        <source>the mix file holds a bad beat</source>
        <translation>le fichier de mixage contient une pulsation invalide</translation>
    </message>
</context>
<context>
    <name>SaveMixName</name>
    <message>
        <source>Enter your Zabumix name</source>
        <translation>Saisissez le nom de votre Zabumix</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
</context>
<context>
    <name>ZAudioFilePlayer</name>
    <message>
        <source>no multitrack file is open</source>
        <translation>aucun fichier multipiste n&apos;est ouvert</translation>
    </message>
    <message>
        <source>its tracks could not be read to their end%1: the file is damaged or was changed while it played</source>
        <translation>ses pistes n&apos;ont pas pu être lues jusqu&apos;au bout%1&#xa0;: le fichier est endommagé ou a été modifié pendant la lecture</translation>
    </message>
</context>
<context>
    <name>ZCheckableTreeView</name>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Unmute all</source>
        <translation>Réactiver toutes les pistes</translation>
    </message>
    <message>
        <source> · master</source>
        <translation> · master</translation>
    </message>
    <message>
        <source> · stems</source>
        <translation> · stems</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Pistes</translation>
    </message>
</context>
<context>
    <name>ZDecibelText</name>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>silence</translation>
    </message>
</context>
<context>
    <name>ZInputUrl</name>
    <message>
        <source>Open URL</source>
        <translation>Ouvrir une URL</translation>
    </message>
    <message>
        <source>URL of the file or stream to open:</source>
        <translation>URL du fichier ou du flux à ouvrir&#xa0;:</translation>
    </message>
</context>
<context>
    <name>ZLevelMeter</name>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
</context>
<context>
    <name>ZObjFile</name>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>no multitrack file is open</source>
        <translation>aucun fichier multipiste n&apos;est ouvert</translation>
    </message>
    <message>
        <source>the mix belongs to another multitrack file</source>
        <translation>le mixage appartient à un autre fichier multipiste</translation>
    </message>
    <message>
        <source>a mix needs a name</source>
        <translation>un mixage doit avoir un nom</translation>
    </message>
    <message>
        <source>%1 exists already</source>
        <translation>%1 existe déjà</translation>
    </message>
    <message>
        <source>there is no mix named &quot;%1&quot;</source>
        <translation>il n&apos;y a aucun mixage nommé «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>ZPAddressCheck</name>
    <message>
        <source>the server answered %1 %2</source>
        <translation>le serveur a répondu %1 %2</translation>
    </message>
</context>
<context>
    <name>ZPEntryProbe</name>
    <message>
        <source>not a kind of file the player plays</source>
        <translation>ce type de fichier n&apos;est pas lu par le lecteur</translation>
    </message>
    <message>
        <source>no audio the player can read was found in it</source>
        <translation>aucun son lisible par le lecteur n&apos;y a été trouvé</translation>
    </message>
</context>
<context>
    <name>ZPListModel</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>%1 · practice</source>
        <translation>%1 · exercice</translation>
    </message>
</context>
<context>
    <name>ZPMainWindow</name>
    <message>
        <source>Track Mixing</source>
        <translation>Mixage des pistes</translation>
    </message>
    <message>
        <source>This action is blocked by artist.</source>
        <translation>Cette action est bloquée par l&apos;artiste.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Please, enter a name for your Zabumix !</source>
        <translation>Veuillez saisir un nom pour votre Zabumix&#xa0;!</translation>
    </message>
    <message>
        <source>Your Zabumix cannot be saved !</source>
        <translation>Votre Zabumix ne peut pas être enregistré&#xa0;!</translation>
    </message>
    <message>
        <source>Your Zabumix is active but not saved !</source>
        <translation>Votre Zabumix est actif mais n&apos;est pas enregistré&#xa0;!</translation>
    </message>
    <message>
        <source>Load an Zabumix</source>
        <translation>Charger un Zabumix</translation>
    </message>
    <message>
        <source>Zabumix Files (%1)</source>
        <translation>Fichiers Zabumix (%1)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Zabumix kept</source>
        <translation>Zabumix conservé</translation>
    </message>
    <message>
        <source>%1 belongs to a Zabu file that is not open: it comes back when that file is opened.</source>
        <translation>%1 appartient à un fichier Zabu qui n&apos;est pas ouvert&#xa0;: il reviendra à l&apos;ouverture de ce fichier.</translation>
    </message>
    <message>
        <source>No Zabumix loaded !</source>
        <translation>Aucun Zabumix chargé&#xa0;!</translation>
    </message>
    <message>
        <source>%1 is not a Zabumix file.</source>
        <translation>%1 n&apos;est pas un fichier Zabumix.</translation>
    </message>
    <message>
        <source>%1 belongs to another Zabu file.</source>
        <translation>%1 appartient à un autre fichier Zabu.</translation>
    </message>
    <message>
        <source>Cannot load this Zabumix File !</source>
        <translation>Impossible de charger ce fichier Zabumix&#xa0;!</translation>
    </message>
    <message>
        <source>Export this mix</source>
        <translation>Exporter ce mixage</translation>
    </message>
    <message>
        <source>No file loaded</source>
        <translation>Aucun fichier chargé</translation>
    </message>
    <message>
        <source>Open a Zabu File</source>
        <translation>Ouvrir un fichier Zabu</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Fichiers audio (%1)</translation>
    </message>
    <message>
        <source>Cannot open this Zabu File !</source>
        <translation>Impossible d&apos;ouvrir ce fichier Zabu&#xa0;!</translation>
    </message>
    <message>
        <source>The cover is not shown: %1</source>
        <translation>La pochette n&apos;est pas affichée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Files are still being added to the playlist. Please try again when that has finished.</source>
        <translation>Des fichiers sont encore en cours d&apos;ajout à la liste de lecture. Veuillez réessayer une fois l&apos;ajout terminé.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Load Files ...</source>
        <translation>Chargement des fichiers...</translation>
    </message>
    <message>
        <source>Loading files ... (%1 / %2)</source>
        <translation>Chargement des fichiers... (%1 / %2)</translation>
    </message>
    <message>
        <source>Error of loading</source>
        <translation>Erreur de chargement</translation>
    </message>
    <message>
        <source>File(s) cannot be loaded : 
</source>
        <translation>Impossible de charger ces fichiers&#xa0;: 
</translation>
    </message>
    <message>
        <source>Cannot open the playlist %1</source>
        <translation>Impossible d&apos;ouvrir la liste de lecture %1</translation>
    </message>
    <message>
        <source>it holds no entry</source>
        <translation>elle ne contient aucune entrée</translation>
    </message>
    <message>
        <source>none of its entries can be played</source>
        <translation>aucune de ses entrées ne peut être lue</translation>
    </message>
    <message>
        <source>Save your PlayList</source>
        <translation>Enregistrer votre liste de lecture</translation>
    </message>
    <message>
        <source>M3U Playlist (*.m3u)</source>
        <translation>Liste de lecture M3U (*.m3u)</translation>
    </message>
    <message>
        <source>File(s) cannot be saved : 
</source>
        <translation>Impossible d&apos;enregistrer ces fichiers&#xa0;: 
</translation>
    </message>
    <message>
        <source>Cannot save %1</source>
        <translation>Impossible d&apos;enregistrer %1</translation>
    </message>
    <message>
        <source>Open a PlayList</source>
        <translation>Ouvrir une liste de lecture</translation>
    </message>
    <message>
        <source>Playlists (%1)</source>
        <translation>Listes de lecture (%1)</translation>
    </message>
    <message>
        <source>no audio file was found in this folder</source>
        <translation>aucun fichier audio n&apos;a été trouvé dans ce dossier</translation>
    </message>
    <message>
        <source>not a kind of file the player plays</source>
        <translation>ce type de fichier n&apos;est pas lu par le lecteur</translation>
    </message>
    <message>
        <source>The player cannot open:</source>
        <translation>Le lecteur ne peut pas ouvrir&#xa0;:</translation>
    </message>
    <message>
        <source>The playlist and the settings of this session cannot be saved:</source>
        <translation>La liste de lecture et les réglages de cette session ne peuvent pas être enregistrés&#xa0;:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Default Mix</source>
        <translation>Mixage par défaut</translation>
    </message>
    <message>
        <source>Zabu Help</source>
        <translation>Aide de Zabu</translation>
    </message>
    <message>
        <source>Open File(s) ...</source>
        <translation>Ouvrir des fichiers...</translation>
    </message>
    <message>
        <source>PlayList</source>
        <translation>Liste de lecture</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>%1 · practice, through the engine</source>
        <translation>%1 · exercice, par le moteur</translation>
    </message>
    <message>
        <source>Loop from here (A)</source>
        <translation>Boucle à partir d&apos;ici (A)</translation>
    </message>
    <message>
        <source>Loop to here (B)</source>
        <translation>Boucle jusqu&apos;ici (B)</translation>
    </message>
</context>
<context>
    <name>ZPMainWindowClass</name>
    <message>
        <source>Reduce Zabu Player</source>
        <translation>Réduire Zabu Player</translation>
    </message>
    <message>
        <source>Quit Zabu Player</source>
        <translation>Quitter Zabu Player</translation>
    </message>
    <message>
        <source>Let&apos;s improvise!</source>
        <translation>Improvisons&#xa0;!</translation>
    </message>
    <message>
        <source>Save/Load an Zabumix</source>
        <translation>Enregistrer/charger un Zabumix</translation>
    </message>
    <message>
        <source>Open Mix-Volume Controls</source>
        <translation>Ouvrir les réglages de volume du mixage</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>Online help</source>
        <translation>Aide en ligne</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Repeat Current File</source>
        <translation>Répéter le fichier en cours</translation>
    </message>
    <message>
        <source>Load file(s)</source>
        <translation>Charger des fichiers</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Add Files / Folder</source>
        <translation>Ajouter des fichiers / un dossier</translation>
    </message>
    <message>
        <source>Remove Files</source>
        <translation>Retirer des fichiers</translation>
    </message>
    <message>
        <source>Shuffle Playlist</source>
        <translation>Lecture aléatoire de la liste</translation>
    </message>
    <message>
        <source>Manage Playlist</source>
        <translation>Gérer la liste de lecture</translation>
    </message>
    <message>
        <source>Repeat Playlist</source>
        <translation>Répéter la liste de lecture</translation>
    </message>
    <message>
        <source>Switch to Compact Mode</source>
        <translation>Passer en mode compact</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Show the playlist</source>
        <translation>Afficher la liste de lecture</translation>
    </message>
    <message>
        <source>Show the tracks</source>
        <translation>Afficher les pistes</translation>
    </message>
    <message>
        <source>Zabu Player Media</source>
        <translation>Zabu Player Media</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Get more music!</source>
        <translation>Plus de musique&#xa0;!</translation>
    </message>
</context>
<context>
    <name>ZPMiniWindow</name>
    <message>
        <source>No file loaded</source>
        <translation>Aucun fichier chargé</translation>
    </message>
</context>
<context>
    <name>ZPMiniWindowClass</name>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Switch to Full Mode</source>
        <translation>Passer en mode complet</translation>
    </message>
    <message>
        <source>Reduce the window</source>
        <translation>Réduire la fenêtre</translation>
    </message>
    <message>
        <source>Please, don&apos;t click here!</source>
        <translation>Merci de ne pas cliquer ici&#xa0;!</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>ZPMixExport</name>
    <message>
        <source>Exporting %1</source>
        <translation>Exportation de %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Export this mix</source>
        <translation>Exporter ce mixage</translation>
    </message>
    <message>
        <source>Cancelling the export of %1</source>
        <translation>Annulation de l&apos;exportation de %1</translation>
    </message>
    <message>
        <source>the export was cancelled</source>
        <translation>l&apos;exportation a été annulée</translation>
    </message>
</context>
<context>
    <name>ZPPhononBackend</name>
    <message>
        <source>no installed decoder can play it</source>
        <translation>aucun décodeur installé ne sait le lire</translation>
    </message>
    <message>
        <source>the stream sent nothing that can be played</source>
        <translation>le flux n&apos;a rien envoyé qui puisse être lu</translation>
    </message>
    <message>
        <source>the stream ended</source>
        <translation>le flux s&apos;est terminé</translation>
    </message>
</context>
<context>
    <name>ZPPracticePanel</name>
    <message>
        <source>%1 st</source>
        <translation>%1 dt</translation>
    </message>
    <message>
        <source>%1 ct</source>
        <translation>%1 ct</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Pitch in semitones</source>
        <translation>Hauteur en demi-tons</translation>
    </message>
    <message>
        <source>Pitch in cents</source>
        <translation>Hauteur en cents</translation>
    </message>
    <message>
        <source> ct</source>
        <translation> ct</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Set A</source>
        <translation>Placer A</translation>
    </message>
    <message>
        <source>Set B</source>
        <translation>Placer B</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Beats per bar</source>
        <translation>Temps par mesure</translation>
    </message>
    <message>
        <source> per bar</source>
        <translation> par mesure</translation>
    </message>
    <message>
        <source>Count-in</source>
        <translation>Décompte</translation>
    </message>
    <message>
        <source>Tap</source>
        <translation>Frapper</translation>
    </message>
    <message>
        <source>Beat</source>
        <translation>Battue</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Clic</translation>
    </message>
    <message>
        <source>Click level</source>
        <translation>Niveau du clic</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>Exercice</translation>
    </message>
    <message>
        <source>Practice · %1</source>
        <translation>Exercice · %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 BPM</source>
        <translation>%1 BPM</translation>
    </message>
    <message>
        <source>no beat</source>
        <translation>pas de battue</translation>
    </message>
    <message>
        <source>The practice tools work on multitrack and stem files, and on a file chosen with &quot;Practise this file&quot;.</source>
        <translation>Les outils d&apos;exercice s&apos;appliquent aux fichiers multipistes et de stems, et à un fichier choisi avec « S&apos;exercer sur ce fichier ».</translation>
    </message>
</context>
<context>
    <name>ZPPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>&amp;Resume the last file where it stopped</source>
        <translation>&amp;Reprendre le dernier fichier là où il s&apos;était arrêté</translation>
    </message>
    <message>
        <source>&amp;Gapless playback (the next file starts without a pause)</source>
        <translation>Lecture &amp;enchaînée (le fichier suivant démarre sans pause)</translation>
    </message>
    <message>
        <source>Follow the system</source>
        <translation>Suivre le système</translation>
    </message>
    <message>
        <source>Show the &amp;tips at start</source>
        <translation>Afficher les as&amp;tuces au démarrage</translation>
    </message>
    <message>
        <source>&amp;Ordinary files play through:</source>
        <translation>Sortie des fichiers &amp;ordinaires&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Multitrack files play through:</source>
        <translation>Sortie des fichiers &amp;multipistes&#xa0;:</translation>
    </message>
    <message>
        <source>A new device for multitrack files is taken at the next start of playback.</source>
        <translation>Le nouveau périphérique des fichiers multipistes est pris en compte au prochain démarrage de la lecture.</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Langue&#xa0;:</translation>
    </message>
    <message>
        <source>The language applies at the next start.</source>
        <translation>La langue s&apos;applique au prochain démarrage.</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Par défaut du système</translation>
    </message>
    <message>
        <source>%1 (not available)</source>
        <translation>%1 (indisponible)</translation>
    </message>
    <message>
        <source>Cannot save the preferences</source>
        <translation>Impossible d&apos;enregistrer les préférences</translation>
    </message>
    <message>
        <source>Multitrack files &amp;keep their mix, levels and mutes when opened again</source>
        <translation>Les fichiers multipistes &amp;gardent leur mixage, leurs niveaux et leurs coupures à la réouverture</translation>
    </message>
</context>
<context>
    <name>ZPTransport</name>
    <message>
        <source>Cannot play this file !</source>
        <translation>Impossible de lire ce fichier&#xa0;!</translation>
    </message>
</context>
<context>
    <name>ZPUiMix</name>
    <message>
        <source>%1 level</source>
        <translation>Niveau de %1</translation>
    </message>
    <message>
        <source>Open the %1 mix window</source>
        <translation>Ouvrir la fenêtre de mixage de %1</translation>
    </message>
    <message>
        <source>Mute %1</source>
        <translation>Couper %1</translation>
    </message>
    <message>
        <source>Solo %1</source>
        <translation>Solo %1</translation>
    </message>
    <message>
        <source>Mute %1 (M)</source>
        <translation>Couper %1 (M)</translation>
    </message>
    <message>
        <source>Solo %1 (S): more solos add to what is heard</source>
        <translation>Solo %1 (S) : d&apos;autres solos s&apos;ajoutent à ce qui s&apos;entend</translation>
    </message>
</context>
<context>
    <name>ZPWdgMix</name>
    <message>
        <source>the master plays</source>
        <translation>le master est en lecture</translation>
    </message>
    <message>
        <source>the stems play</source>
        <translation>les stems sont en lecture</translation>
    </message>
</context>
<context>
    <name>ZPlayList</name>
    <message>
        <source>View file info</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>Open File(s)</source>
        <translation>Ouvrir des fichiers</translation>
    </message>
    <message>
        <source>Audio Files (%1)</source>
        <translation>Fichiers audio (%1)</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ouvrir un dossier</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>No audio file was found in this folder</source>
        <translation>Aucun fichier audio n&apos;a été trouvé dans ce dossier</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Étiquettes</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Liste de lecture</translation>
    </message>
</context>
<context>
    <name>ZSliderVolume</name>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>ZTagEditor</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Track number</source>
        <translation>Numéro de piste</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Other tags</source>
        <translation>Autres étiquettes</translation>
    </message>
</context>
<context>
    <name>ZToolsQT</name>
    <message>
        <source>the document cannot be read</source>
        <translation>le document ne peut pas être lu</translation>
    </message>
    <message>
        <source>no application opens PDF documents</source>
        <translation>aucune application n&apos;ouvre les documents PDF</translation>
    </message>
    <message>
        <source>the application for PDF documents failed</source>
        <translation>l&apos;application des documents PDF a échoué</translation>
    </message>
    <message>
        <source>the desktop&apos;s opener (xdg-open) failed</source>
        <translation>le lanceur du bureau (xdg-open) a échoué</translation>
    </message>
    <message>
        <source>the desktop has no program that opens documents (xdg-open)</source>
        <translation>le bureau n&apos;a aucun programme qui ouvre les documents (xdg-open)</translation>
    </message>
</context>
<context>
    <name>ZViewer</name>
    <message>
        <source>Open in the web browser</source>
        <translation>Ouvrir dans le navigateur web</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Page web</translation>
    </message>
</context>
<context>
    <name>ZWinTips</name>
    <message>
        <source>Tips</source>
        <translation>Astuces</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The tips are on the web:</source>
        <translation>Les astuces sont sur le web&#xa0;:</translation>
    </message>
    <message>
        <source>The tips could not be read from %1: %2</source>
        <translation>Les astuces n&apos;ont pas pu être lues depuis %1&#xa0;: %2</translation>
    </message>
</context>
</TS>
