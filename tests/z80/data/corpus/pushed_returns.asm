; Ein Programm, das seine Ruecksprungadressen selbst auf den Stapel legt
; und die Unterprogramme mit JP statt CALL erreicht: LD HL,weiter / PUSH HL
; / JP Z,... / JP ..., dann LD DE,... / PUSH DE / JP, und LD IX,... /
; PUSH IX / JP. Zehnmal je nach Betriebsart eine Taste holen oder zeigen;
; die Variablen stehen zwischen den Teilen.
TASTE   EQU 07FAh
        ORG 8800h
start:  LD SP,1A00h
again:  LD HL,next
        PUSH HL
        LD A,(mode)
        OR A
        JP Z,input
        JP output
mode:   DEFB 0
count:  DEFB 0
last:   DEFB 0
next:   LD A,(count)
        INC A
        LD (count),A
        CP 10
        JR C,again
        LD DE,done
        PUSH DE
        JP finish
done:   LD IX,stop
        PUSH IX
        JP bye
stop:   DI
        HALT
input:  CALL TASTE
        LD (last),A
        RET
output: LD A,(last)
        RST 10h
        RET
finish: XOR A
        LD (count),A
        LD A,0Dh
        RST 10h
        RET
bye:    LD A,'.'
        RST 10h
        RET
        END
