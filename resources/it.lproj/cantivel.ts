<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>App</name>
    <message>
        <source>kAppleDonate</source>
        <translatorcomment>%1 is the donation page&apos;s address, set when the program is built.</translatorcomment>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>aboutDialog</name>
    <message>
        <source>kvVersion</source>
        <translation>Versione: </translation>
    </message>
    <message>
        <source>kTovanel</source>
        <translatorcomment>%1 is the maker&apos;s software page, set when the program is built.</translatorcomment>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>mainWin</name>
    <message>
        <source>kInstr</source>
        <translation>Pianoforte a coda,Pianoforte brillante,Pianoforte elettrico,Pianoforte chorus,Clavicembalo,Celesta,Organo da chiesa,Armonium,Chitarra classica,Chitarra folk,Chitarra jazz,Violino,Viola,Violoncello,Contrabbasso,Archi in tremolo,Arpa,Insieme d’archi,Tromba,Trombone,Tuba,Corno,Sax soprano,Sax contralto,Sax tenore,Sax baritono,Oboe,Corno inglese,Fagotto,Clarinetto,Flauto,Flauto di bambù,Sitar</translation>
    </message>
    <message>
        <source>kTheDays</source>
        <translation>Domenica,Lunedì 1,Lunedì 2,Lunedì 3,Lunedì 4,Martedì 1,Martedì 2,Martedì 3,Martedì 4,Mercoledì 1,Mercoledì 2,Mercoledì 3,Mercoledì 4,Giovedì 1,Giovedì 2,Giovedì 3,Giovedì 4,Venerdì 1,Venerdì 2,Venerdì 3,Venerdì 4,Sabato 1,Sabato 2,Sabato 3,Sabato 4</translation>
    </message>
    <message>
        <source>kRefrCant</source>
        <translation>Ritornello per il cantico...</translation>
    </message>
    <message>
        <source>kAll</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>kNoRepeat</source>
        <translation>non ripetere</translation>
    </message>
    <message>
        <source>kOnce</source>
        <translation>una volta</translation>
    </message>
    <message>
        <source>kTimes</source>
        <translation> volte</translation>
    </message>
    <message>
        <source>kPsalmSpace</source>
        <translation>Salmo </translation>
    </message>
    <message>
        <source>kRefrPsalm</source>
        <translation>Ritornello per il salmo...</translation>
    </message>
    <message>
        <source>kSelRaga</source>
        <translation>Scegli un raga...</translation>
    </message>
    <message>
        <source>kAllMasc</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>kSing</source>
        <translation>Raga della sera,Raga del mattino,Raga dell’alba,Raga del giorno,Raga della notte</translation>
    </message>
    <message>
        <source>kDiesis</source>
        <translation>♯</translation>
    </message>
    <message>
        <source>kHymns</source>
        <translation>Canti:</translation>
    </message>
    <message>
        <source>kAdvent</source>
        <translation>Avvento </translation>
    </message>
    <message>
        <source>kXmas</source>
        <translation>Natale </translation>
    </message>
    <message>
        <source>kLent</source>
        <translation>Quaresima </translation>
    </message>
    <message>
        <source>kEaster</source>
        <translation>Pasqua </translation>
    </message>
    <message>
        <source>kOrdinary</source>
        <translation>Ordinario </translation>
    </message>
    <message>
        <source>HymnDays</source>
        <translation>Domenica ,Lunedì ,Martedì ,Mercoledì ,Giovedì ,Venerdì ,Sabato </translation>
    </message>
    <message>
        <source>kAlter</source>
        <translation>Facoltativo </translation>
    </message>
    <message>
        <source>kSelHymn</source>
        <translation>Scegli un canto...</translation>
    </message>
    <message>
        <source>kMatins</source>
        <translation>alba (Mattutino)</translation>
    </message>
    <message>
        <source>kLauds</source>
        <translation>mattina (Lodi)</translation>
    </message>
    <message>
        <source>kMidday</source>
        <translation>mezzogiorno</translation>
    </message>
    <message>
        <source>kVespers</source>
        <translation>sera (Vespri)</translation>
    </message>
    <message>
        <source>kNoTal</source>
        <translation>libero</translation>
    </message>
    <message>
        <source>kResetSlider</source>
        <translation>Tieni premuto il tasto Opzione/Alt mentre fai clic sul cursore per riportarlo al valore predefinito.</translation>
    </message>
    <message>
        <source>kTitleHymn</source>
        <translation>Titoli dei canti in bengalese</translation>
    </message>
    <message>
        <source>kTitleHymnTag</source>
        <translation>Quando la casella non è spuntata, i titoli sono nella lingua latina originale.</translation>
    </message>
    <message>
        <source>kPartAll</source>
        <translation>Per suonare tutte le voci a partire da una riga, tieni premuto il tasto Ctrl (o fai clic con il tasto destro) mentre scegli la riga.</translation>
    </message>
    <message>
        <source>kRagaLabels</source>
        <translation>Raga: &#xd;Ascendente: &#xd;Discendente: &#xd;Ritmo: </translation>
    </message>
    <message>
        <source>kPlayScale</source>
        <translation>Suona le scale</translation>
    </message>
    <message>
        <source>kNoScale</source>
        <translation>In questo momento non è possibile eseguire le scale ascendente e discendente.</translation>
    </message>
    <message>
        <source>kNoScaleExpl</source>
        <translation>Devi prima scegliere un tono salmodico, un ritornello o un canto.</translation>
    </message>
    <message>
        <source>kNoSound</source>
        <translation>Non è stato possibile caricare alcun sound font: le melodie suonano senza suono.</translation>
    </message>
    <message>
        <source>kNoSoundExpl</source>
        <translation>Installa un sound font General MIDI (.sf2 o .sf3), per esempio FluidR3 Mono GM, poi riavvia il programma.</translation>
    </message>
    <message>
        <source>kPlayScaleTag</source>
        <translation>Suona le scale ascendente e discendente di questo raga.</translation>
    </message>
    <message>
        <source>kPlayScaleTagDisabled</source>
        <translation>Suona le scale ascendente e discendente del raga, ritornello o canto scelto.</translation>
    </message>
    <message>
        <source>kDo</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>kSi</source>
        <translation>Si</translation>
    </message>
    <message>
        <source>kLa</source>
        <translation>La</translation>
    </message>
    <message>
        <source>kVolume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>kTempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>kInstrument</source>
        <translation>Strumento</translation>
    </message>
    <message>
        <source>kNoteNames</source>
        <translation>Do,Do♯,Re,Re♯,Mi,Fa,Fa♯,Sol,Sol♯,La,La♯,Si</translation>
    </message>
    <message>
        <source>kLit</source>
        <translation>acceso</translation>
    </message>
    <message>
        <source>kComingKey</source>
        <translation>prossimo</translation>
    </message>
    <message>
        <source>kTonicKey</source>
        <translation>tonica</translation>
    </message>
    <message>
        <source>kLitKeys</source>
        <translation>Tasti accesi: </translation>
    </message>
    <message>
        <source>kNextKey</source>
        <translation>Tasto seguente: </translation>
    </message>
    <message>
        <source>helpTxt</source>
        <translation>&lt;?xml version=&quot;1.0&quot; encoding=&quot;UTF-8&quot;?&gt;&#xd;&lt;!DOCTYPE html PUBLIC &quot;-//W3C//DTD XHTML 1.1//EN&quot; &quot;http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd&quot;&gt;&#xd;&lt;html xmlns=&quot;http://www.w3.org/1999/xhtml&quot; xml:lang=&quot;it&quot;&gt;&#xd;&lt;head&gt;&#xd;&lt;title&gt;Aiuto di Cantivel&lt;/title&gt;&#xd;&lt;meta http-equiv=&quot;Content-Type&quot; content=&quot;text/html; charset=UTF-8&quot; /&gt;&#xd;&lt;style type=&quot;text/css&quot;&gt;&#xd;html, body { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 12px; color: #006600; background: #cccc66; text-align: justify; margin: 10px; line-height: 16px; }&#xd;.main_title { font-family: Times, &quot;Times NewRoman&quot;, sans-serif; font-size: 48px; color: #cc0033; background: transparent; font-style: italic; font-weight: bold; text-align: center; white-space: nowrap; }&#xd;.head_red { font-size: 12px; font-weight: bold; color: #cc0033; background: transparent; }&#xd;.medium_orange { background: #cccc66; color: #ff3300; }&#xd;a, a.link, a.visited { background: transparent; color: #3300ff; text-decoration: none; }&#xd;a:hover { text-decoration: underline; }&#xd;&lt;/style&gt;&#xd;&lt;/head&gt;&#xd;&lt;body&gt;&#xd;&lt;p&gt;&lt;br /&gt;&lt;/p&gt;&#xd;&lt;p class=&quot;main_title&quot;&gt;Cantivel&amp;#160;&amp;#160;Aiuto&lt;/p&gt;&#xd;&lt;div&gt;&lt;br /&gt;&lt;br /&gt;&lt;br /&gt;&#xd;&lt;p&gt;&lt;span class=&quot;head_red&quot;&gt;Introduzione&lt;/span&gt;&lt;br /&gt;&#xd;&lt;b&gt;Cantivel&lt;/b&gt; è un programma didattico per chi non legge bene la notazione musicale bengalese/indostana: permette di ascoltare i toni salmodici (raga), i ritornelli e una piccola scelta dei canti contenuti nel &lt;a href=&quot;https://cantivel.example/downloads/notation&quot;&gt;pacchetto di notazione&lt;/a&gt;; attivando la &lt;span class=&quot;medium_orange&quot;&gt;tastiera del pianoforte&lt;/span&gt; si vede anche quale tasto viene suonato. I salmi sono numerati secondo il Salterio ebraico e i testi corrispondenti sono quelli della Bibbia Corvane, la traduzione bengalese dei monaci di Ordanel, cioè Tovanel. Un file PDF con i testi dei salmi, dei cantici e dei ritornelli si può scaricare da &lt;a href=&quot;https://cantivel.example/downloads/psalter&quot;&gt;cantivel.example&lt;/a&gt;, e così pure i testi dei canti, traduzioni bengalesi di antichi canti latini, dalla pagina &lt;a href=&quot;https://cantivel.example/liturgy&quot;&gt;Testi della liturgia&lt;/a&gt;.&lt;/p&gt;&#xd;&lt;p&gt;&lt;span class=&quot;head_red&quot;&gt;Che cos’è un raga?&lt;/span&gt;&lt;br /&gt;&#xd;La parola significa emozione, sentimento, passione: un raga rappresenta un tono musicale indiano. I raga si distinguono, tra molte altre cose, per la scala ascendente e discendente e per l’ora del giorno in cui si cantano. Scegliendo nel programma un &lt;span class=&quot;medium_orange&quot;&gt;tono salmodico&lt;/span&gt; o un &lt;span class=&quot;medium_orange&quot;&gt;ritornello&lt;/span&gt;, le caratteristiche del raga compaiono nel riquadro ‘Info’. Un consiglio per chi suona uno strumento: evitate gli accordi pieni, soprattutto le terze, limitatevi al massimo alle quinte e non suonate mai una nota che non sia nella scala ascendente o discendente.&lt;/p&gt;&#xd;&lt;p&gt;&lt;span class=&quot;head_red&quot;&gt;Da dove cominciare?&lt;/span&gt;&lt;br /&gt;&#xd;Non tutti i toni sono facili come si spererebbe: cominciate con i toni dei raga più semplici e lasciate per dopo quelli complessi, Todi, Vasant, Lalit, Multani, Purvi e Sohni.&lt;/p&gt;&#xd;&lt;p&gt;&lt;span class=&quot;head_red&quot;&gt;Di che cosa parla l’icona dell’applicazione?&lt;/span&gt;&lt;br /&gt;&#xd;L’icona del programma mostra la &lt;b&gt;tabla&lt;/b&gt;, un comune strumento a percussione indiano (vedi &lt;a href=&quot;https://it.wikipedia.org/wiki/Tabla&quot;&gt;Wikipedia&lt;/a&gt;).&lt;/p&gt;&#xd;&lt;p&gt;&lt;span class=&quot;head_red&quot;&gt;Note legali&lt;/span&gt;&lt;br /&gt;&#xd;Cantivel è distribuito gratuitamente così com’è, senza alcuna garanzia. I nomi di prodotti citati appartengono ai rispettivi proprietari.&lt;/p&gt;&#xd;&lt;/div&gt;&#xd;&lt;/body&gt;&#xd;&lt;/html&gt;&#xd;</translation>
    </message>
</context>
<context>
    <name>audioHelpers</name>
    <message>
        <source>kAudacityNotStarted</source>
        <translation>Impossibile avviare l’applicazione ‘Audacity’.</translation>
    </message>
    <message>
        <source>kOnlyMp3Wav</source>
        <translation>Solo i file .mp3 e .wav possono essere abbinati a iTunes.</translation>
    </message>
    <message>
        <source>kApplications</source>
        <translation>Applicazioni</translation>
    </message>
</context>
<context>
    <name>tidbits</name>
    <message>
        <source>kFile</source>
        <translation>A&amp;rchivio</translation>
    </message>
    <message>
        <source>kWindow</source>
        <translation>&amp;Finestra</translation>
    </message>
    <message>
        <source>kHelp</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>kQuit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>kAbout</source>
        <translation>Informazioni su Cantivel</translation>
    </message>
    <message>
        <source>kDonate</source>
        <translation>Fai una &amp;donazione</translation>
    </message>
    <message>
        <source>kQuitCmd</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>kCheckUp</source>
        <translation>&amp;Verifica aggiornamenti</translation>
    </message>
    <message>
        <source>kMinimize</source>
        <translation>&amp;Riduci a icona</translation>
    </message>
    <message>
        <source>kClose</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>kHelpApp</source>
        <translation>&amp;Aiuto di Cantivel</translation>
    </message>
    <message>
        <source>kDefTempo</source>
        <translation>Tempo predefinito</translation>
    </message>
    <message>
        <source>kRepeat</source>
        <translation>Ripeti:</translation>
    </message>
    <message>
        <source>kPsTunes</source>
        <translation>Toni salmodici:</translation>
    </message>
    <message>
        <source>kRefr</source>
        <translation>Ritornelli:</translation>
    </message>
    <message>
        <source>kStartScale</source>
        <translation>Inizio scala da</translation>
    </message>
    <message>
        <source>kRefrTune</source>
        <translation>Ritornello e tono salmodico</translation>
    </message>
    <message>
        <source>kRefrTag</source>
        <translation>Questa funzione è attiva solo quando si sceglie il ritornello di un salmo o di un cantico.</translation>
    </message>
    <message>
        <source>kDescr</source>
        <translation>Descrizione del raga</translation>
    </message>
    <message>
        <source>kKeyB</source>
        <translation>Tastiera</translation>
    </message>
    <message>
        <source>kShowNotes</source>
        <translation>Mostra le note suonate</translation>
    </message>
    <message>
        <source>kNotesTag</source>
        <translation>Quando le note suonate sono evidenziate, la qualità dell’audio ne risente leggermente.</translation>
    </message>
    <message>
        <source>kEscStop</source>
        <translation>Per fermare la riproduzione, tieni premuto il tasto Esc</translation>
    </message>
    <message>
        <source>kPressRet</source>
        <translation>Premi Invio per riascoltare la selezione</translation>
    </message>
    <message>
        <source>kPsTune</source>
        <translation>Tono salmodico</translation>
    </message>
    <message>
        <source>kRefrAbs</source>
        <translation>Ritornello</translation>
    </message>
    <message>
        <source>kCancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>kAudacityExpl</source>
        <translation>Dopo l’esportazione da Audacity, per far aprire il nuovo file in iTunes, scegli il menu ‘Abbina file a iTunes’ nel menu Archivio di Cantivel.</translation>
    </message>
    <message>
        <source>kAudacityFaildedExpl</source>
        <translation>Se non ce l’hai, fai clic sul pulsante Scarica, poi --dopo aver scaricato Audacity e la relativa libreria Lame MP3-- segui le istruzioni per installarli.</translation>
    </message>
    <message>
        <source>kAudacityFailed</source>
        <translation>Impossibile trovare l’applicazione ‘Audacity’.&#xd;Vuoi cercare l’applicazione?</translation>
    </message>
    <message>
        <source>kAudacityMsg</source>
        <translation>L’applicazione ausiliaria ‘Audacity’ è stata avviata: dopo aver fatto clic sul pulsante ‘Registra’ in Audacity, avvia la riproduzione di un brano di Cantivel.&#xd;Alla fine, dopo aver fatto clic sul pulsante ‘Stop’ in Audacity e aver tagliato le parti mute all’inizio e alla fine del grafico audio, scegli un menu ‘Esporta come...’ nel menu File di Audacity.</translation>
    </message>
    <message>
        <source>kDownload</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>kSelAudacity</source>
        <translation>Seleziona l’applicazione ‘Audacity’</translation>
    </message>
    <message>
        <source>kSet4iTunes</source>
        <translation>Seleziona il file audio di Audacity da far aprire a iTunes.</translation>
    </message>
    <message>
        <source>kLocate</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>kSaveAudacity</source>
        <translation>Crea file audio mp3/wav…</translation>
    </message>
    <message>
        <source>kMakeiTunes</source>
        <translation>Abbina file a iTunes…</translation>
    </message>
</context>
<context>
    <name>updateWin</name>
    <message>
        <source>kCheckStatic</source>
        <translation>Verifica degli aggiornamenti in corso...</translation>
    </message>
    <message>
        <source>kUpd</source>
        <translation>Aggiornamenti</translation>
    </message>
    <message>
        <source>kNotContacted</source>
        <translatorcomment>%1 is the update server&apos;s host name, set when the program is built.</translatorcomment>
        <translation>Impossibile contattare “%1”.&#xd;Riprova più tardi.</translation>
    </message>
    <message>
        <source>kMakeOnline</source>
        <translation>Assicurati di essere ONLINE...</translation>
    </message>
    <message>
        <source>kCurrentV</source>
        <translation>Stai usando la versione attuale. Non serve alcun aggiornamento.</translation>
    </message>
    <message>
        <source>kPageNotAv</source>
        <translation>La pagina richiesta non è disponibile.</translation>
    </message>
    <message>
        <source>kPaidUpgr</source>
        <translation>Questo è un aggiornamento a pagamento.&#xd;Vuoi scaricare automaticamente la versione di prova?</translation>
    </message>
    <message>
        <source>kFreeUpgr</source>
        <translation>Questo è un aggiornamento gratuito.&#xd;Vuoi scaricare automaticamente questo aggiornamento?</translation>
    </message>
    <message>
        <source>kTheVrs</source>
        <translation>La versione che stai usando (</translation>
    </message>
    <message>
        <source>kIsNow</source>
        <translation> è ora disponibile (stai usando la versione </translation>
    </message>
    <message>
        <source>kNewerV</source>
        <translation>) è più recente di quella disponibile per lo scaricamento (</translation>
    </message>
    <message>
        <source>kNewerExpl</source>
        <translation>Potresti aver ricevuto la versione più recente direttamente da Tovanel.</translation>
    </message>
    <message>
        <source>kVersStr</source>
        <translation>La versione </translation>
    </message>
</context>
</TS>
